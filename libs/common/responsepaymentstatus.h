#pragma once

#include <QMetaType>
#include <QString>

// The gateway's answer about one payment, kept as text in the payment row:
// the result of the reply, the result of the payment and the payment's state,
// each a code and a description.
class ResponsePaymentStatus
{
public:
    ResponsePaymentStatus();
    // Loads a text that saveObject() made.
    explicit ResponsePaymentStatus(const QString& text);

    void reset();
    // A compact JSON text; loadObject reads it back.
    QString saveObject() const;
    // Reads a saveObject() text; an empty text gives an empty status, any
    // other text that is not one is kept as the reply's description.
    void loadObject(const QString& text);

    void setResponseResultCode(const QString& v) { m_responseResultCode = v; }
    void setResponseResultDescr(const QString& v) { m_responseResultDescr = v; }
    void setPaymentResultCode(const QString& v) { m_paymentResultCode = v; }
    void setPaymentResultDescr(const QString& v) { m_paymentResultDescr = v; }
    void setPaymentStateCode(const QString& v) { m_paymentStateCode = v; }
    void setPaymentStateDescr(const QString& v) { m_paymentStateDescr = v; }

    QString responseResultCode() const { return m_responseResultCode; }
    QString responseResultDescr() const { return m_responseResultDescr; }
    QString paymentResultCode() const { return m_paymentResultCode; }
    QString paymentResultDescr() const { return m_paymentResultDescr; }
    QString paymentStateCode() const { return m_paymentStateCode; }
    QString paymentStateDescr() const { return m_paymentStateDescr; }

    // The code that tells most: a failed reply, else a failed payment result,
    // else the payment's state, else whatever code is set.
    QString getCodeString() const;
    // The description that goes with getCodeString(), else any description set.
    QString getDescrString() const;
    // A code says the dealer's balance limit was reached.
    bool isDealerBalanceLimitCode() const;
    bool isEmpty() const;

    bool operator==(const ResponsePaymentStatus& o) const;

private:
    int chosen() const;

    QString m_responseResultCode;
    QString m_responseResultDescr;
    QString m_paymentResultCode;
    QString m_paymentResultDescr;
    QString m_paymentStateCode;
    QString m_paymentStateDescr;
};

Q_DECLARE_METATYPE(ResponsePaymentStatus)
