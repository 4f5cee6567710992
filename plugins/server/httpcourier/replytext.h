#pragma once

#include <QByteArray>
#include <QString>

namespace ReplyText {

// True for text/*, application/xml and */*+xml: bodies that are text.
bool isText(const QString& contentType);
// Text types by their declared charset (UTF-8 when none is given); any other
// body byte for byte as Latin-1, so binary bodies turn back into their bytes.
QString decode(const QByteArray& body, const QString& contentType);
// The text of password, signature and Pwd elements, in any letter case,
// replaced by asterisks, for the log.
QString maskSecrets(const QString& text);

} // namespace ReplyText
