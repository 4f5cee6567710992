#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// A kind of note or coin: nominal, currency and type.
class Banknote
{
    Q_GADGET
public:
    enum BillType {
        Note = 0,
        Coin = 1
    };
    Q_ENUM(BillType)

    Banknote();
    Banknote(BillType type, double nominal, int currencyId);

    double nominal() const { return m_nominal; }
    void setNominal(double nominal) { m_nominal = nominal; }
    double value() const { return m_nominal; }
    int currencyId() const { return m_currencyId; }
    int currency() const { return m_currencyId; }
    void setCurrencyId(int id) { m_currencyId = id; }

    BillType type() const { return m_type; }
    void setType(BillType type) { m_type = type; }
    // Takes back the kind text that name() gives; any other text is a note.
    void setType(const QString& name);

    // The kind text stored beside nominal and currency: "money_note" or "money_coin".
    QString name() const;
    // Untranslated caption of the kind, as sent to the servers: "Note" or "Coin".
    QString getTypeCaptionNoTr() const;
    // True for a note or coin of a known currency with a positive nominal.
    bool isMoney() const;
    // "100 643 Note": nominal, currency and kind caption, for logs.
    QString toText() const;

    bool operator==(const Banknote& o) const;
    bool operator!=(const Banknote& o) const { return !(*this == o); }
    bool operator<(const Banknote& o) const;

private:
    double m_nominal;
    int m_currencyId;
    BillType m_type;
};

typedef Banknote::BillType BillType;

Q_DECLARE_METATYPE(Banknote)
