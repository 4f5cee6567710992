/*
 * Gives a payment its starting values: the default constructor delegates to the full one, so both
 * start in state Unknown and with monitoringSent 0.
 */
#include "paymenttransaction.h"

#include "paymentstate.h"

PaymentTransaction::PaymentTransaction()
    : PaymentTransaction(0, 0, In, 0.0, 0.0, false)
{
}

PaymentTransaction::PaymentTransaction(qint64 id, qint64 sessionId, int type, double amount, double commission,
                                       bool onlyCheck)
    : m_id(id), m_sessionId(sessionId), m_type(type), m_amount(amount), m_commission(commission),
      m_onlyCheck(onlyCheck), m_state(PaymentState::Unknown), m_monitoringSent(0)
{
}
