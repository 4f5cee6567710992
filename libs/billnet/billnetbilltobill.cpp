/*
 * Adds the recycling cassette commands to the validator and turns their replies into lists and
 * outcomes. Queries and the cassette type go through exchange, while dispense and unload go
 * through sendOnce, which does not ask again after a damaged reply. The driver puts the first byte
 * of every reply into reply.code, so data replies are joined together again before they are
 * decoded. Bill types and banknotes are matched through the validator's bill table, so
 * loadBillTable has to succeed before a pack can be dispensed.
 */
#include "billnetbilltobill.h"

namespace {
const int kStatusEntryBytes = 3; // status byte, bill type, count
}

BillnetBillToBill::BillnetBillToBill(QObject* parent)
    : BillnetBillValidator(parent, BillToBill)
{
}

bool BillnetBillToBill::pool(quint8& state, quint8& data, quint8& extra)
{
    QByteArray more;
    const bool ok = BillnetBillValidator::pool(state, data, more);
    // A reply of 0x81 with data 05 01 gives state 0x81, data 5 and extra 1.
    extra = more.isEmpty() ? 0 : quint8(more.at(0));
    return ok;
}

QList<CassetteStatus> BillnetBillToBill::parseCassetteStatus(const QByteArray& data) const
{
    QList<CassetteStatus> list;
    // Only whole entries are read: 7 bytes give two entries and the last byte is ignored.
    for (int at = 0; at + kStatusEntryBytes <= data.size(); at += kStatusEntryBytes) {
        const quint8 status = quint8(data.at(at));
        const quint8 type = quint8(data.at(at + 1));
        const int count = quint8(data.at(at + 2));
        // The bill table has 24 entries, so a type from 24 up gets a note of nominal 0; the raw
        // type still goes into the entry.
        Banknote bill = type < 24 ? getBanknoteByCode(type) : Banknote(Banknote::Note, 0, 0);
        list.append(CassetteStatus(status, char(type), BanknoteCount(bill, count)));
    }
    return list;
}

bool BillnetBillToBill::getRecyclingCassetteStatus(QList<CassetteStatus>& list)
{
    Frame reply;
    // A reply of one byte, such as a bare ACK or ILLEGAL COMMAND, cannot hold an entry. The
    // caller's list is left untouched on failure.
    if (!exchange(RecyclingCassetteStatus, QByteArray(), &reply) || reply.data.isEmpty())
        return false;
    list = parseCassetteStatus(QByteArray(1, char(reply.code)) + reply.data);
    return true;
}

bool BillnetBillToBill::getRecyclingCassetteContent(char position, QList<char>& codes)
{
    Frame reply;
    codes.clear();
    if (!exchange(GetCassetteContent, QByteArray(1, position), &reply))
        return false;
    // The count, then one bill type per note; an empty cassette answers 0 alone.
    const QByteArray bytes = QByteArray(1, char(reply.code)) + reply.data;
    const int count = quint8(bytes.at(0));
    // Bytes 02 03 03 mean two notes of type 3 and pass with size 3. A shorter reply is refused
    // before the loop could read past its end.
    if (bytes.size() < count + 1)
        return false;
    for (int i = 1; i <= count; ++i)
        codes.append(bytes.at(i));
    return true;
}

bool BillnetBillToBill::setRecyclingCassetteType(char position, const CassetteStatus& status)
{
    Frame reply;
    QByteArray data;
    data += position;
    data += status.typeBill();
    return exchange(SetCassetteType, data, &reply) && reply.code == Ack && reply.data.isEmpty();
}

QByteArray BillnetBillToBill::dispenseData(const BanknoteCountList& pack) const
{
    QByteArray data;
    for (const BanknoteCount& entry : pack) {
        if (entry.count() <= 0)
            continue;
        const int code = getBanknoteCode(entry.banknote());
        // One unknown banknote or a count that does not fit a byte voids the whole pack, so no
        // part of it is paid out. Two notes of type 4 and one of type 6 become 04 02 06 01.
        if (code < 0 || entry.count() > 255)
            return QByteArray();
        data += char(code);
        data += char(entry.count());
    }
    return data;
}

BillnetBillToBill::Outcome BillnetBillToBill::sendOnce(quint8 code, const QByteArray& data)
{
    Frame reply;
    bool unanswered = false;
    // Refused covers a closed line and a request the unit NAKed on every attempt; Unanswered
    // covers silence, a damaged reply and a failed write.
    if (!exchangeOnce(code, data, &reply, &unanswered))
        return unanswered ? Unanswered : Refused;
    return reply.code == Ack && reply.data.isEmpty() ? Accepted : Refused;
}

BillnetBillToBill::Outcome BillnetBillToBill::dispense(const BanknoteCountList& pack)
{
    const QByteArray data = dispenseData(pack);
    if (data.isEmpty())
        return Refused;
    return sendOnce(Dispense, data);
}

BillnetBillToBill::Outcome BillnetBillToBill::unload(char position, char count)
{
    QByteArray data;
    data += position;
    data += count;
    return sendOnce(Unload, data);
}
