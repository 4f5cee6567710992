#pragma once

#include <QString>

// Escapes a text for an XML document written by hand, as QDom's printer
// does: '<' and '&' always, '>' only where it would close "]]>", CR as a
// reference; in an attribute value also quotes, line feeds and tabs, so the
// value reads back as it was and the document stays on its lines.
QString xmlEscaped(const QString& in, bool attribute);
