#include "xmlcommon.h"

#include "monitorconstants.h"

#include <common/settings.h>

#include <QDomDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace MonitorConstants;

namespace {
struct ModuleVersion
{
    const char* name;
    Setting::version::key key;
};

const ModuleVersion Modules[] = {
    {"Gate", Setting::version::gate},
    {"Monitoring", Setting::version::monitoring},
    {"Interface", Setting::version::interface},
    {"Updater", Setting::version::updater},
    {"ProcWarden", Setting::version::processManager},
};

// The length of the leading run of characters in 0x20..0xD7FF, eight at a
// time: the common case of a long report, where a character-by-character
// check costs more than the rest of the build.
int plainRun(const ushort* chars, int size)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i low = _mm_set1_epi16(0x20);
    const __m128i sign = _mm_set1_epi16(short(0x8000));
    // (c - 0x20) below 0xD7E0 unsigned, as a signed compare after moving the sign.
    const __m128i limit = _mm_set1_epi16(short(0xD7E0 ^ 0x8000));
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        const __m128i shifted = _mm_xor_si128(_mm_sub_epi16(v, low), sign);
        if (_mm_movemask_epi8(_mm_cmplt_epi16(shifted, limit)) != 0xFFFF)
            break;
    }
#endif
    while (i < size && chars[i] >= 0x20 && chars[i] < 0xD800)
        ++i;
    return i;
}

// Whether the text holds "]]>", found by its ']' sixteen bytes at a time.
bool holdsSectionEnd(const QString& text)
{
    const ushort* const chars = text.utf16();
    const int size = text.size();
    int i = 0;
#ifdef __SSE2__
    const __m128i bracket = _mm_set1_epi16(']');
    for (; i + 8 <= size; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(v, bracket)) != 0)
            break;
    }
#endif
    for (; i + 2 < size; ++i) {
        if (chars[i] == ']' && chars[i + 1] == ']' && chars[i + 2] == '>')
            return true;
    }
    return false;
}

// Whether UTF-8 text is ASCII that a CDATA section carries as it stands
// (0x20..0x7F, tab, line feed, carriage return) without "]]>": then its
// bytes are its characters. Sixteen bytes at a time while no byte needs a
// closer look.
bool plainAsciiSection(const QByteArray& utf8)
{
    const char* const data = utf8.constData();
    const int size = utf8.size();
    int i = 0;
    while (i < size) {
#ifdef __SSE2__
        const __m128i control = _mm_set1_epi8(0x1F);
        const __m128i bracket = _mm_set1_epi8(']');
        for (; i + 16 <= size; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            // Signed: bytes from 0x80 up are negative and fail like controls.
            if (_mm_movemask_epi8(_mm_cmpgt_epi8(v, control)) != 0xFFFF
                || _mm_movemask_epi8(_mm_cmpeq_epi8(v, bracket)) != 0)
                break;
        }
#endif
        for (const int end = qMin(size, i + 16); i < end; ++i) {
            const uchar c = uchar(data[i]);
            if (c >= 0x80 || (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD))
                return false;
            if (c == ']' && i + 2 < size && data[i + 1] == ']' && data[i + 2] == '>')
                return false;
        }
    }
    return true;
}

bool isXmlChar(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

QString authText(Setting::auth::key key)
{
    return Settings::instance()->getValue<Setting::auth>(key).toString();
}
}

XMLCommon::XMLCommon(QObject* parent) : QObject(parent)
{
}

int XMLCommon::writeRequest(QString& body, const BodyWriter& writeBody)
{
    // Cleared, keeping any room the builder reserved.
    body.resize(0);
    QXmlStreamWriter w(&body);
    // The declaration first, before formatting starts, so no line break precedes it.
    w.writeProcessingInstruction(QLatin1String(DeclarationTarget), QLatin1String(DeclarationData));
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartElement(QLatin1String(RootElement));
    appendAuth(w);
    writeBody(w);
    w.writeEndElement();
    w.writeEndDocument();
    return 1;
}

void XMLCommon::appendAuth(QXmlStreamWriter& w)
{
    w.writeStartElement(QLatin1String(AuthElement));
    writeTextElement(w, QStringLiteral("Point"), authText(Setting::auth::pointId));
    writeTextElement(w, QStringLiteral("Login"), authText(Setting::auth::login));
    writeTextElement(w, QStringLiteral("Password"), authText(Setting::auth::password));
    w.writeEndElement();
}

void XMLCommon::appendModules(QXmlStreamWriter& w)
{
    Settings* settings = Settings::instance();
    w.writeStartElement(QStringLiteral("Modules"));
    for (const ModuleVersion& m : Modules) {
        w.writeStartElement(QStringLiteral("Module"));
        writeAttribute(w, QStringLiteral("Name"), QLatin1String(m.name));
        writeAttribute(w, QStringLiteral("Version"), settings->getValue<Setting::version>(m.key).toString());
        w.writeEndElement();
    }
    w.writeEndElement();
}

QString XMLCommon::dateText(const QDateTime& time)
{
    return time.toString(QLatin1String(DateFormat));
}

QString XMLCommon::xmlText(const QString& text)
{
    const ushort* const chars = text.utf16();
    const int size = text.size();
    int i = 0;
    // Most texts are clean: find the first bad character before copying.
    for (; i < size; ++i) {
        i += plainRun(chars + i, size - i);
        if (i == size)
            break;
        const ushort c = chars[i];
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1])) {
            ++i;
            continue;
        }
        break;
    }
    if (i == size)
        return text;
    QString out = text;
    for (; i < size; ++i) {
        const ushort c = out.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && out.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || !isXmlChar(c))
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

void XMLCommon::writeTextElement(QXmlStreamWriter& w, const QString& name, const QString& text)
{
    w.writeTextElement(name, xmlText(text));
}

void XMLCommon::writeAttribute(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    w.writeAttribute(name, xmlText(value));
}

void XMLCommon::writeCData(QXmlStreamWriter& w, const QString& text)
{
    const QString clean = xmlText(text);
    if (holdsSectionEnd(clean)) {
        // The writer itself splits "]]>" as "]]]]><![CDATA[>".
        w.writeCDATA(clean);
        return;
    }
    // A section without "]]>" is written as it stands: the same bytes the
    // writer's CDATA gives, without its second pass over a large report
    // looking for a section end that is not there. writeDTD writes its text
    // unchanged (with line breaks only when formatting).
    const bool formatting = w.autoFormatting();
    w.setAutoFormatting(false);
    w.writeDTD(QStringLiteral("<![CDATA["));
    w.writeDTD(clean);
    w.writeDTD(QStringLiteral("]]>"));
    w.setAutoFormatting(formatting);
}

void XMLCommon::writeCData(QXmlStreamWriter& w, QString& body, const QByteArray& utf8)
{
    if (!plainAsciiSection(utf8)) {
        writeCData(w, QString::fromUtf8(utf8));
        return;
    }
    // As the text's section above, with the characters put into body
    // straight from the bytes: the writer appends to body and holds
    // nothing back once writeDTD returns.
    const bool formatting = w.autoFormatting();
    w.setAutoFormatting(false);
    w.writeDTD(QStringLiteral("<![CDATA["));
    body.append(QLatin1String(utf8.constData(), utf8.size()));
    w.writeDTD(QStringLiteral("]]>"));
    w.setAutoFormatting(formatting);
}

void XMLCommon::writeBills(QXmlStreamWriter& w, const QString& name, const BanknoteCountList& bills,
                           bool plainForNonMoney)
{
    w.writeStartElement(name);
    for (const BanknoteCount& count : bills) {
        const Banknote note = count.banknote();
        const bool plain = plainForNonMoney && !note.isMoney();
        w.writeStartElement(QStringLiteral("Bill"));
        w.writeAttribute(QStringLiteral("Denomination"), plain ? QStringLiteral("0") : QString::number(note.nominal(), 'g', 6));
        w.writeAttribute(QStringLiteral("Type"), plain ? QStringLiteral("Note") : note.getTypeCaptionNoTr());
        w.writeCharacters(QString::number(count.count()));
        w.writeEndElement();
    }
    w.writeEndElement();
}

bool XMLCommon::writeParsed(QXmlStreamWriter& w, const QString& text)
{
    QXmlStreamReader check(text);
    bool root = false;
    while (!check.atEnd()) {
        if (check.readNext() == QXmlStreamReader::StartElement)
            root = true;
    }
    if (check.hasError() || !root)
        return false;

    QXmlStreamReader r(text);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            w.writeStartElement(r.name().toString());
            for (const QXmlStreamAttribute& a : r.attributes())
                writeAttribute(w, a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // Layout between elements is the writer's own.
            if (r.isCDATA())
                writeCData(w, r.text().toString());
            else if (!r.isWhitespace())
                w.writeCharacters(xmlText(r.text().toString()));
            break;
        default:
            break;
        }
    }
    return true;
}

void XMLCommon::writeCollector(QXmlStreamWriter& w, const QString& login, const QString& password)
{
    w.writeStartElement(QStringLiteral("Collector"));
    writeTextElement(w, QStringLiteral("Login"), login);
    writeTextElement(w, QStringLiteral("Pwd"), password);
    w.writeEndElement();
}

QString XMLCommon::amountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

QDomElement XMLCommon::replyRoot(const QString& answer)
{
    QDomDocument doc;
    if (!doc.setContent(answer))
        return QDomElement();
    return doc.documentElement();
}

QDomElement XMLCommon::firstBelow(const QDomElement& parent, const QString& name)
{
    return parent.elementsByTagName(name).at(0).toElement();
}
