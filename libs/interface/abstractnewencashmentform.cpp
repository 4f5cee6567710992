/*
 * Ties the encashment screen to one admin helper at a time, with clock updates coming in and
 * report requests going out.
 */
#include "abstractnewencashmentform.h"

AbstractNewEncashmentForm::~AbstractNewEncashmentForm()
{
    unbindHelper();
}

void AbstractNewEncashmentForm::unbindHelper()
{
    if (m_boundHelper) {
        // The links run both ways, so each direction needs its own disconnect.
        disconnect(m_boundHelper, nullptr, this, nullptr);
        disconnect(this, nullptr, m_boundHelper, nullptr);
    }
    m_boundHelper = nullptr;
}

void AbstractNewEncashmentForm::setAdminHelper(AbstractAdminHelper* helper)
{
    // Without this, setting the same helper twice would double the connections, and one
    // makeZReport signal would call the helper twice.
    unbindHelper();
    adminHelper = helper;
    m_boundHelper = helper;
    if (!helper)
        return;
    connect(helper, &AbstractAdminHelper::currentTimeChanged, this, &AbstractNewEncashmentForm::updateCurrentTime);
    connect(this, &AbstractNewEncashmentForm::makeXReport, helper, &AbstractAdminHelper::makeXReport);
    connect(this, &AbstractNewEncashmentForm::makeZReport, helper, &AbstractAdminHelper::makeZReport);
}

void AbstractNewEncashmentForm::setUnconfirmedDispenses(const QStringList& lines)
{
    Q_UNUSED(lines)
}

void AbstractNewEncashmentForm::setDeviceNotices(const QStringList& lines)
{
    Q_UNUSED(lines)
}
