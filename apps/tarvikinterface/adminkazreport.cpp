// The fiscal register's daily Z report, and the encashment screen's presenter.

#include "adminka.h"

#include "adminkaconstants.h"
#include "encashmentpresenter.h"

#include <common/settinggroups.h>
#include <common/settings.h>
#include <devices/prndevice.h>

#include <QTimer>

using namespace AdminkaConst;

Adminka::PresenterFactory Adminka::defaultPresenterFactory()
{
    return [](AbstractNewEncashmentForm* form, AbstractDevices* devices, AbstractDbPay* dbPay, AbstractDbEnc* dbEnc,
              AbstractAdminHelper* helper) -> QObject* {
        return new EncashmentPresenter(form, devices, dbPay, dbEnc, helper, nullptr);
    };
}

void Adminka::initAutoZReport()
{
    if (m_autoZTimer)
        return;
    Settings* s = Settings::instance();
    m_lastAutoZReport = QDateTime::fromString(s->getValue<Setting::kkm>(Setting::kkm::lastZReport).toString(),
                                              QLatin1String(AutoZStampFormat));
    m_autoZReportTime = QTime::fromString(s->getValue<Setting::kkm>(Setting::kkm::zReportTime).toString(),
                                          QLatin1String(AutoZTimeFormat));
    m_autoZTimer = new QTimer;
    connect(m_autoZTimer, &QTimer::timeout, this, &Adminka::checkTimeForAutoZReport);
    m_autoZTimer->setInterval(AutoZCheckMs);
    m_autoZTimer->start();
}

void Adminka::checkTimeForAutoZReport()
{
    PrnDevice* p = printer();
    if (!p || !p->isKKM())
        return;
    Settings* s = Settings::instance();
    if (s->getValue<Setting::kkm>(Setting::kkm::autoZReport).toInt() == 0)
        return;
    const QDateTime t = now();
    // An unknown last report counts as earlier than any day.
    if (m_lastAutoZReport.isValid() && m_lastAutoZReport.date() >= t.date())
        return;
    // Without a valid time of day the report is due at the first check of the day.
    if (m_autoZReportTime.isValid() && t.time() < m_autoZReportTime)
        return;
    if (m_nextAutoZTry.isValid() && t < m_nextAutoZTry)
        return;

    if (m_autoZTimer)
        m_autoZTimer->stop();
    log(QStringLiteral("Create auto Z report..."));
    p->zReport();
    const int state = p->getPrinterErrorState();
    if (state != PrnDevice::NoError) {
        // The shift is still open: the day is not done, the next try comes later.
        m_nextAutoZTry = t.addSecs(AutoZRetryMinutes * 60);
        log(QStringLiteral("Error: auto Z report failed (%1), next try after %2")
                .arg(p->getErrorStateText(state), m_nextAutoZTry.toString(QLatin1String(AutoZStampFormat))));
        if (m_autoZTimer)
            m_autoZTimer->start();
        return;
    }
    m_nextAutoZTry = QDateTime();
    m_lastAutoZReport = t;
    // Written before the new shift opens: a restart in between must not close
    // the day's shift a second time.
    s->setStorageValue(Settings::keyPath<Setting::kkm>(Setting::kkm::lastZReport),
                       m_lastAutoZReport.toString(QLatin1String(AutoZStampFormat)));
    s->save();
    p->openShift();
    const int shiftState = p->getPrinterErrorState();
    if (shiftState != PrnDevice::NoError)
        log(QStringLiteral("Error: new shift not opened after auto Z report (%1)").arg(p->getErrorStateText(shiftState)));
    log(QStringLiteral("Create auto Z report complete"));
    if (m_autoZTimer)
        m_autoZTimer->start();
}
