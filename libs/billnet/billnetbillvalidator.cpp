/*
 * Turns the validator's operations into exchanges of the driver and keeps the bill tables and the
 * enabled flag beside them. loadBillTable fills the table that lookups use and that enable sends
 * until enableBillTypes has stored another. m_tableLock guards both tables and is not held during
 * an exchange, so a slow unit does not block lookups. The enabled flag records what this side
 * asked for and got acknowledged; it is not read back from the unit.
 */
#include "billnetbillvalidator.h"

#include <devices/vstatecommon.h>

BillnetBillValidator::BillnetBillValidator(QObject* parent, quint8 address)
    : BillnetDriver(address, parent)
{
}

bool BillnetBillValidator::command(quint8 code, const QByteArray& data)
{
    Frame reply;
    // Only a bare ACK counts; a data reply that happens to start with the same byte does not.
    return exchange(code, data, &reply) && reply.code == Ack && reply.data.isEmpty();
}

bool BillnetBillValidator::pool(quint8& status, quint8& data)
{
    QByteArray extra;
    return pool(status, data, extra);
}

bool BillnetBillValidator::pool(quint8& status, quint8& data, QByteArray& extra)
{
    Frame reply;
    const bool ok = exchange(Poll, QByteArray(), &reply);
    QByteArray answer;
    // The values come from what the driver kept for this thread, not from reply, so they are
    // filled even when the exchange failed or the poll was refused.
    lastResponse(status, data, answer);
    // answer begins with the byte already given in data; an answer of one byte or none leaves
    // extra empty.
    extra = answer.mid(1);
    return ok;
}

bool BillnetBillValidator::reset()
{
    // Cleared before the command is sent, so even after a failed reset enableBillTypes only stores
    // its table until enable succeeds again.
    m_enabled = 0;
    return command(Reset);
}

bool BillnetBillValidator::enable()
{
    BillTable table;
    {
        QMutexLocker lock(&m_tableLock);
        // A table stored by enableBillTypes wins even when it is empty, which then enables no bill
        // at all.
        table = m_enableSet ? m_enabled_ : m_table;
    }
    const bool ok = command(EnableBillTypes, enableMask(table.keys(), true));
    if (ok)
        m_enabled = 1;
    return ok;
}

bool BillnetBillValidator::disable()
{
    m_enabled = 0;
    return command(EnableBillTypes, QByteArray(6, '\0'));
}

bool BillnetBillValidator::billStack() { return command(Stack); }
bool BillnetBillValidator::billReturn() { return command(Return); }
bool BillnetBillValidator::hold() { return command(Hold); }

bool BillnetBillValidator::IsItYou()
{
    Frame reply;
    if (!exchange(Poll, QByteArray(), &reply))
        return false;
    const int state = stateOf(reply.code);
    // Rules out both a byte that is no state and the ILLEGAL COMMAND answer.
    return state != 0 && state != VStateCommon::UnknownStatus;
}

void BillnetBillValidator::identificationTexts(const QByteArray& data, QString& model, QString& partNumber,
                                               QString& serialNumber, QString& assetNumber)
{
    const Check& c = check();
    // The fields lie at fixed places: bytes 0 to 14 part number, 15 to 26 serial number, 27 to 33
    // asset number.
    partNumber = QString::fromLatin1(data.mid(0, c.identPartBytes)).trimmed();
    serialNumber = QString::fromLatin1(data.mid(c.identPartBytes, c.identSerialBytes)).trimmed();
    const QByteArray asset = data.mid(c.identPartBytes + c.identSerialBytes, c.identAssetBytes);
    assetNumber = asset.size() == c.identAssetBytes ? QString::fromLatin1(asset.toHex()).toUpper() : QString();
    model = partNumber;
}

bool BillnetBillValidator::identification(QString& model, QString& partNumber, QString& serialNumber,
                                          QString& assetNumber)
{
    Frame reply;
    const Check& c = check();
    if (!exchange(Identification, QByteArray(), &reply))
        return false;
    const QByteArray data = QByteArray(1, char(reply.code)) + reply.data;
    // Fewer than 34 bytes fail here, before any of the caller's strings is changed.
    if (data.size() < c.identPartBytes + c.identSerialBytes + c.identAssetBytes)
        return false;
    identificationTexts(data, model, partNumber, serialNumber, assetNumber);
    return true;
}

BillnetBillValidator::BillTable BillnetBillValidator::tableFor(const QList<BillType>& types, int currencyId)
{
    // A currency without known codes gives an empty list, hence an empty table and a failed
    // loadBillTable.
    const QStringList codes = countryCodes(currencyId);
    BillTable table;
    for (const BillType& t : types)
        if (codes.contains(t.country))
            table.insert(t.code, Banknote(Banknote::Note, t.value, currencyId));
    return table;
}

bool BillnetBillValidator::loadBillTable(int currencyId)
{
    Frame reply;
    if (!exchange(GetBillTable, QByteArray(), &reply))
        return false;
    // The reply's first byte is the first entry's value byte.
    const BillTable table = tableFor(parseBillTable(QByteArray(1, char(reply.code)) + reply.data), currencyId);
    // Locked only after the exchange and the parsing. An empty table also replaces the old one,
    // although the call then returns false.
    QMutexLocker lock(&m_tableLock);
    m_table = table;
    return !table.isEmpty();
}

BillnetBillValidator::BillTable BillnetBillValidator::getBanknoteTable() const
{
    QMutexLocker lock(&m_tableLock);
    return m_table;
}

bool BillnetBillValidator::enableBillTypes(const BillTable& table, bool now)
{
    {
        // The inner block releases the lock before enable(), which takes the same mutex itself.
        QMutexLocker lock(&m_tableLock);
        m_enabled_ = table;
        m_enableSet = true;
    }
    if (now && isEnabled())
        return enable();
    return true;
}

Banknote BillnetBillValidator::getBanknoteByCode(int code) const
{
    QMutexLocker lock(&m_tableLock);
    return m_table.value(code, Banknote(Banknote::Note, 0, 0));
}

int BillnetBillValidator::getBanknoteCode(const Banknote& bill) const
{
    QMutexLocker lock(&m_tableLock);
    // Nominals are compared in hundredths, so 49.999999 and 50 both become 5000 and match. The map
    // runs in key order, so the lowest bill type wins when two share a nominal.
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        if (qRound64(it.value().nominal() * 100) == qRound64(bill.nominal() * 100))
            return it.key();
    return -1;
}
