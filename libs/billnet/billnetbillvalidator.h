#pragma once

#include "billnetdriver.h"

#include <common/banknote.h>

#include <QAtomicInt>
#include <QMap>

// A CCNET bill validator: the commands the plug-in gives and the bill table
// it knows. The table, keyed by bill type, holds the bills of the kiosk's
// currency only.
//
// Texts of the identification: the model is the part number without
// trailing blanks, the serial number likewise, the asset number its bytes
// as upper-case hexadecimal digits.
class BillnetBillValidator : public BillnetDriver
{
    Q_OBJECT

public:
    typedef QMap<int, Banknote> BillTable;

    explicit BillnetBillValidator(QObject* parent = nullptr, quint8 address = BillValidator);

    // The calls the plug-in makes are virtual: a test scripts the unit's
    // answers in a derived class.

    // One POLL: the status byte and its data byte (0 when none). A failed
    // exchange leaves both as the last poll gave them.
    virtual bool pool(quint8& status, quint8& data);
    bool pool(quint8& status, quint8& data, QByteArray& extra);
    virtual bool reset();
    // ENABLE BILL TYPES with the stored table, escrow bits equal to the enable bits.
    virtual bool enable();
    // ENABLE BILL TYPES with six zero bytes.
    virtual bool disable();
    virtual bool billStack();
    virtual bool billReturn();
    bool hold();

    // True when a CCNET bill validator answers a POLL on the port.
    bool IsItYou();
    virtual bool identification(QString& model, QString& partNumber, QString& serialNumber, QString& assetNumber);

    // GET BILL TABLE; keeps the bills whose code belongs to the currency.
    virtual bool loadBillTable(int currencyId);
    virtual BillTable getBanknoteTable() const;
    // Stores the table to enable; sends it at once when now is true and the
    // unit is enabled.
    virtual bool enableBillTypes(const BillTable& table, bool now);
    virtual Banknote getBanknoteByCode(int code) const;
    VRejectionError::TypeError getRejectionError(quint8 reason) const { return rejectionOf(reason); }
    QString getFailureDescription(quint8 code) const { return failureText(code); }
    bool isEnabled() const { return m_enabled.loadAcquire(); }

    // The same calls under the names the recycler uses.
    bool getIdentification(QString& model, QString& partNumber, QString& serialNumber, QString& assetNumber)
    {
        return identification(model, partNumber, serialNumber, assetNumber);
    }
    bool setEnableBillTypes(const BillTable& table, bool now) { return enableBillTypes(table, now); }
    int getBanknoteCode(const Banknote& bill) const;

    // The identification reply split into its texts.
    static void identificationTexts(const QByteArray& data, QString& model, QString& partNumber,
                                    QString& serialNumber, QString& assetNumber);
    static BillTable tableFor(const QList<BillType>& types, int currencyId);

private:
    bool command(quint8 code, const QByteArray& data = QByteArray());

    mutable QMutex m_tableLock;
    BillTable m_table;   // the currency's bills
    BillTable m_enabled_; // what enable() sends
    bool m_enableSet = false;
    QAtomicInt m_enabled{0};
};
