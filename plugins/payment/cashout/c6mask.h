#pragma once

#include <QByteArray>
#include <QString>

// What the wallet code writes to logs and traces in place of secrets: tokens,
// passwords and one-time passwords never appear; logins and session values
// keep only their last four characters.
namespace C6Mask {

QString secret();
QString tail(const QString& text);
// The value of every named field of a JSON-like text (either quote) masked;
// tailOnly keeps the last four characters of each value.
QByteArray fields(const QByteArray& text, const QStringList& names, bool tailOnly = false);

} // namespace C6Mask
