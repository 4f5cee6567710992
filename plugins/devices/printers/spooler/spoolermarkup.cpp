#include "spoolermarkup.h"

#include <cctype>

namespace SpoolerMarkup {

namespace {

const QByteArray kTableOpen("<table border=0 width=\"100%\"><tr><td><p align=\"left\">");
const QByteArray kCellSplit("</p></td><td><p align=\"right\">");
const QByteArray kTableClose("</p></td></tr></table>");
const int kStopped = 5; // IPP printer-state

// Nearest "\n", "<br>" or "[br]" at or after pos, else the end.
int lineEnd(const QByteArray& text, int pos)
{
    int end = text.size();
    for (const char* mark : {"\n", "<br>", "[br]"}) {
        const int at = text.indexOf(mark, pos);
        if (at >= 0)
            end = qMin(end, at);
    }
    return end;
}

// Just after the nearest "\n", "<br>" or "[br]" before pos, else 0.
int lineStart(const QByteArray& text, int pos)
{
    int start = 0;
    for (const QByteArray& mark : {QByteArray("\n"), QByteArray("<br>"), QByteArray("[br]")}) {
        const int at = pos > 0 ? text.lastIndexOf(mark, pos - 1) : -1;
        if (at >= 0 && at + mark.size() <= pos)
            start = qMax(start, at + mark.size());
    }
    return start;
}

QString stripSuffix(const QString& reason)
{
    for (const char* suffix : {"-error", "-warning", "-report"}) {
        if (reason.endsWith(QLatin1String(suffix)))
            return reason.left(reason.size() - int(qstrlen(suffix)));
    }
    return reason;
}

} // namespace

QByteArray escapeText(QByteArray text)
{
    text.replace('&', "&amp;");
    text.replace('<', "&lt;");
    text.replace('>', "&gt;");
    text.replace("&lt;br&gt;", "<br>");
    return text;
}

QByteArray tagsToHtml(QByteArray text)
{
    static const char* const replaced[][2] = {
        {"[br]", "<br>"}, {"[b]", "<b>"}, {"[/b]", "</b>"}, {"[i]", "<i>"},
        {"[/i]", "</i>"}, {"[u]", "<u>"}, {"[/u]", "</u>"},
    };
    for (const auto& r : replaced)
        text.replace(r[0], r[1]);
    for (const char* size : {"[s]", "[/s]", "[ss]", "[bs]", "[sb]", "[bb]"})
        text.replace(size, QByteArray());

    static const char* const lineTags[][3] = {
        {"[tab]", "<blockquote>", "</blockquote>"},
        {"[l]", "<p align=\"left\">", "</p>"},
        {"[c]", "<p align=\"center\">", "</p>"},
        {"[r]", "<p align=\"right\">", "</p>"},
        {"[fb]-", "<hr size=2 width=\"100%\" align=center>", ""},
        {"[fs]-", "<hr size=1 width=\"100%\" align=center>", ""},
    };
    for (const auto& t : lineTags) {
        const QByteArray tag(t[0]);
        for (int pos = text.indexOf(tag); pos >= 0; pos = text.indexOf(tag)) {
            text.insert(lineEnd(text, pos), t[2]);
            text.replace(pos, tag.size(), t[1]);
        }
    }

    for (const QByteArray& tag : {QByteArray("[jb]"), QByteArray("[js]")}) {
        for (int pos = text.indexOf(tag); pos >= 0; pos = text.indexOf(tag)) {
            const int start = lineStart(text, pos);
            text.insert(lineEnd(text, pos), kTableClose);
            text.replace(pos, tag.size(), kCellSplit);
            text.insert(start, kTableOpen);
        }
    }

    // The older six-character form ("[jb" with two more characters).
    for (const QByteArray& tag : {QByteArray("[jb"), QByteArray("[js")}) {
        for (int pos = text.indexOf(tag); pos >= 0; pos = text.indexOf(tag)) {
            text.remove(pos, 6);
            const int newline = text.indexOf('\n', pos);
            const int start = pos > 0 ? text.lastIndexOf('\n', pos - 1) + 1 : 0;
            if (newline >= 0)
                text.insert(newline, kTableClose);
            text.insert(pos, kCellSplit);
            text.insert(start, kTableOpen);
        }
    }

    // Headings: only "[h" with its level digit and "]"; any other bracketed
    // word prints as it stands.
    for (int pos = text.indexOf("[h"); pos >= 0; pos = text.indexOf("[h", pos + 1)) {
        if (pos + 3 >= text.size() || !std::isdigit(uchar(text.at(pos + 2))) || text.at(pos + 3) != ']')
            continue;
        const int level = text.at(pos + 2) - '0';
        text.remove(pos, 4);
        text.insert(lineEnd(text, pos), QStringLiteral("</h%1>").arg(level).toLatin1());
        text.insert(pos, QStringLiteral("<h%1>").arg(level).toLatin1());
    }
    return text;
}

QByteArray wrapPage(const QByteArray& body)
{
    return "<html><head></head><body style='font-size: 12px;'>" + body + "</body></html>";
}

QSizeF pageSizeFor(const QString& printerName, int paperWidth)
{
    const QString name = printerName.toUpper();
    const qreal width = paperWidth > 0 ? paperWidth : 80;
    if (name.contains(QLatin1String("EPSON")))
        return QSizeF(60, 297);
    if (name.contains(QLatin1String("CUSTOM")) || name.contains(QLatin1String("VKP")))
        return QSizeF(width, 10);
    if (name.contains(QLatin1String("CITIZEN")) || name.contains(QLatin1String("1000"))
        || name.contains(QLatin1String("CBM")))
        return QSizeF(80, 10);
    return QSizeF(width, 10);
}

States statesFor(int printerState, const QStringList& reasons)
{
    QStringList bare;
    for (const QString& r : reasons)
        bare.append(stripSuffix(r));
    States s;
    if (bare.contains(QLatin1String("media-empty"))) {
        s.paper = PrnDevice::PaperOut;
        s.error = PrnDevice::ErrorPaperOut;
    }
    if (bare.contains(QLatin1String("media-jam")))
        s.error = PrnDevice::PrinterError;
    if (bare.contains(QLatin1String("door-open")))
        s.error = PrnDevice::CoverOpen;
    static const QStringList named = {QStringLiteral("media-empty"), QStringLiteral("media-jam"),
                                      QStringLiteral("door-open")};
    for (int i = 0; i < reasons.size(); ++i) {
        if (reasons.at(i).endsWith(QLatin1String("-error")) && !named.contains(bare.at(i)))
            s.error = PrnDevice::UnknownError;
    }
    if (printerState == kStopped || bare.contains(QLatin1String("offline")))
        s.error = PrnDevice::NotAvailable;
    return s;
}

} // namespace SpoolerMarkup
