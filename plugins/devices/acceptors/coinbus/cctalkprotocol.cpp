/*
 * Builds ccTalk requests and turns the bytes that come back into replies, coin values, texts and
 * events. The functions keep no state: a caller frames a request, reads until missing() gives 0,
 * and passes the same request to parse(), which needs it to recognise an echo. The data of a valid
 * reply then goes to coinValue() or newEvents().
 */
#include "cctalkprotocol.h"

namespace CcTalk {

namespace {
quint8 sum(const QByteArray& bytes)
{
    quint8 s = 0;
    for (const char c : bytes)
        s = quint8(s + quint8(c));
    return s;
}
} // namespace

// The count is a single byte and covers the data alone, not the five bytes around it, so data may
// hold 255 bytes at most.
QByteArray frame(quint8 header, const QByteArray& data)
{
    QByteArray f;
    f.append(char(kAcceptor));
    f.append(char(data.size()));
    f.append(char(kHost));
    f.append(char(header));
    f.append(data);
    // Brings the sum of the whole frame to 0 modulo 256. Header 229 without data gives 2, 0, 1,
    // 229 with the sum 232, so the checksum is 24.
    f.append(char(quint8(256 - sum(f))));
    return f;
}

namespace {
// The part of the received bytes after the echo.
QByteArray afterEcho(const QByteArray& received, const QByteArray& request)
{
    // An echo starts with the acceptor's address and a reply with the host's, so the first byte
    // tells them apart. An echo received only in part matches too and leaves an empty reply.
    if (!received.isEmpty() && quint8(received.at(0)) != kHost && !request.isEmpty()
        && request.startsWith(received.left(request.size())))
        return received.mid(request.size());
    return received;
}
} // namespace

int missing(const QByteArray& received, const QByteArray& request)
{
    if (!received.isEmpty() && quint8(received.at(0)) != kHost) {
        // The rest of the echo plus the two bytes that open the reply: 3 bytes of a 5-byte request
        // give 4. Bytes that don't match the request can't be completed.
        if (received.size() < request.size())
            return request.startsWith(received) ? request.size() - received.size() + 2 : 0;
    }
    const QByteArray reply = afterEcho(received, request);
    // The reply's length is known only once its second byte, the count, is there.
    if (reply.size() < 2)
        return 2 - reply.size();
    if (quint8(reply.at(0)) != kHost)
        return 0;
    // With a count of 11 the reply has 16 bytes; after the first 6 of them, 10 are missing.
    return qMax(0, quint8(reply.at(1)) + 5 - reply.size());
}

Reply parse(const QByteArray& received, const QByteArray& request)
{
    Reply r;
    r.problem = QStringLiteral("No Response");
    const QByteArray reply = afterEcho(received, request);
    if (reply.size() < 5)
        return r;
    const int length = quint8(reply.at(1)) + 5;
    // The length is checked before the sum, which runs over the checksum byte as well and must
    // give 0. Bytes beyond the counted length are ignored.
    if (quint8(reply.at(0)) != kHost || reply.size() < length || sum(reply.left(length)) != 0) {
        r.problem = QStringLiteral("CheckSum Error");
        return r;
    }
    r.valid = true;
    r.problem.clear();
    r.header = quint8(reply.at(3));
    r.data = reply.mid(4, length - 5);
    return r;
}

QString acknowledgement(quint8 header)
{
    switch (header) {
    case 0: return QStringLiteral("ACK");
    case 5: return QStringLiteral("NAK");
    case 6: return QStringLiteral("BUSY");
    default: return QString();
    }
}

double coinValue(const QByteArray& coinId)
{
    // Skips the two leading letters. "1K0" is no number and has to be caught before the
    // conversion; an id too short for three digits gives 0.
    const QByteArray part = coinId.mid(2, 3);
    if (part.toUpper() == "1K0")
        return 10;
    bool ok = false;
    const int hundredths = part.toInt(&ok);
    return ok && part.size() == 3 ? hundredths / 100.0 : 0;
}

QString errorText(int code)
{
    static const char* texts[] = {
        "Null event ( no error )", "Reject coin", "Inhibited coin", "Multiple window", "Wake-up timeout",
        "Validation timeout", "Credit sensor timeout", "Sorter opto timeout", "2nd close coin error",
        "Accept gate not ready", "Credit sensor not ready", "Sorter not ready", "Reject coin not cleared",
        "Validation sensor not ready", "Credit sensor blocked", "Sorter opto blocked", "Credit sequence error",
        "Coin going backwards", "Coin too fast ( over credit sensor )", "Coin too slow ( over credit sensor )",
        "C.O.S. mechanism activated ( coin-on-string )", "DCE opto timeout", "DCE opto not seen",
        "Credit sensor reached too early", "Reject coin ( repeated sequential trip )", "Reject slug",
        "Reject sensor blocked", "Games overload", "Max. coin meter pulses exceeded",
        "Accept gate open not closed", "Accept gate closed not open", "Manifold opto timeout",
        "Manifold opto blocked", "Manifold not ready", "Security status changed", "Motor exception"};
    // The table is indexed by the code itself, so its order and its 36 entries must match this
    // range.
    if (code >= 0 && code <= 35)
        return QLatin1String(texts[code]);
    // Code 128 is type 1 and 158 is type 31.
    if (code >= 128 && code <= 158)
        return QStringLiteral("Inhibited coin ( Type %1 )").arg(code - 127);
    switch (code) {
    case 159: return QStringLiteral("Inhibited coin ( Type 32 )");
    case 253: return QStringLiteral("Data block request ( note ? )");
    case 254: return QStringLiteral("Coin return mechanism activated ( flight deck open )");
    case 255: return QStringLiteral("Unspecified alarm code");
    default: return QStringLiteral("Unknowing error");
    }
}

bool isReported(int code)
{
    return code == 14 || code == 26 || code == 30;
}

double builtInValue(int currency, const QString& revision, int position)
{
    // first is the coin position that the first value belongs to. For currency 398, position 8 is
    // index 2 and gives 5. Positions before or after the row, and other currencies, give 0.
    struct Row { int first; QList<double> values; };
    Row row{0, {}};
    if (currency == 398) {
        row = {6, {1, 2, 5, 10, 20, 50, 100}};
    } else if (currency == 643) {
        if (revision.contains(QLatin1String("4T1-4.23")) || revision.contains(QLatin1String("4U1-4.28")))
            row = {2, {2, 5, 0, 0.5, 0, 1, 5, 10, 0, 0.5, 1, 2, 5, 10}};
        else if (revision.contains(QLatin1String("4V1-5.31")) || revision.contains(QLatin1String("5X0-5.41")))
            row = {7, {10, 0.5, 0.5, 1, 1, 2, 2, 5, 5, 10}};
        else
            row = {7, {0.5, 1, 2, 5, 10, 0, 1, 2, 5, 10}};
    }
    return position >= row.first ? row.values.value(position - row.first, 0) : 0;
}

QList<Event> newEvents(quint8 stored, const QByteArray& data, int* missed)
{
    *missed = 0;
    QList<Event> out;
    if (data.isEmpty())
        return out;
    const quint8 counter = quint8(data.at(0));
    if (counter == 0 || counter == stored)
        return out;
    // The counter skips 0 when it wraps, hence modulo 255. From 250 to 3 there are 8 new events
    // (251 to 255, then 1 to 3); the reply holds 5 of them, so 3 are missed.
    const int fresh = stored == 0 ? counter : (int(counter) - int(stored) + 255) % 255;
    // The first byte is the counter and the rest are pairs: 11 bytes hold 5 events.
    const int held = qMin(5, (data.size() - 1) / 2);
    const int taken = qMin(fresh, held);
    *missed = fresh - taken;
    for (int i = taken - 1; i >= 0; --i) // the newest pair comes first
        out.append(Event{quint8(data.at(1 + 2 * i)), quint8(data.at(2 + 2 * i))});
    return out;
}

} // namespace CcTalk
