#pragma once

#include <QString>

// A command's parameters as they may leave the kiosk: the settings
// command's values of secret keys (Settings::isSecretKey) masked.
namespace SecretParams {

// The parameters with the content of every "param" element that names a
// secret key replaced by asterisks, as the settings command leaves its row
// once it ran. A text that is not well-formed XML comes back as it was,
// unless it names a secret key: then it is masked whole. *changed tells
// whether anything was masked.
QString masked(const QString& params, bool* changed = nullptr);

} // namespace SecretParams
