#pragma once

#include <QByteArray>
#include <QString>

// What a peer sent, made fit for one log line: a server, a device or anyone
// between must not be able to fill the disk through the log, nor put a
// secret or a command's parameters into it.
namespace LogText {

// Characters of a peer's text, and bytes of a frame, one log line shows.
const int HeadChars = 300;
const int HeadBytes = 128;

// " ... (N unit)", the end of a head cut from a text or frame of N units.
QString cutNote(qint64 whole, const char* unit);

// The first limit characters of text; a longer one ends with
// " ... (N characters)", N its whole length.
QString head(const QString& text, int limit = HeadChars);

// An XML text with the text of every password, signature and Pwd element
// (in any letter case) replaced by asterisks.
QString maskedXml(const QString& text);

// head() of an XML text masked as by maskedXml and with the text of every
// CDATA section (a monitoring command's parameters) replaced by asterisks
// too; an element or section without its end is masked to the end.
QString xmlHead(const QString& text, int limit = HeadChars);

// The first limit bytes in hex (lower case, separated when separator is not
// 0); a longer frame ends with " ... (N bytes)".
QString hexHead(const QByteArray& bytes, int limit = HeadBytes, char separator = 0);

// The text with the user and password taken out of every URL in it
// ("http://u:p@host/" becomes "http://host/").
QString withoutCredentials(const QString& text);

} // namespace LogText
