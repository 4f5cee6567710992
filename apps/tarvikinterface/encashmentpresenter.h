#pragma once

#include <common/banknote.h>
#include <common/banknotecountlist.h>
#include <common/encashmentstatistic.h>
#include <common/icassette.h>
#include <common/serviceoperation.h>
#include <interface/abstractnewencashmentform.h>
#include <paymentbase/icassettechanger.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

class AbstractAdminHelper;
class AbstractDbEnc;
class AbstractDbPay;
class AbstractDevices;
class IncasatorStatisticUpdater;

// Drives the encashment screen: the cassettes of the device set with the
// open visit's statistic, the collector's unloads, loads, fills and nominal
// changes, the visit's registration and the history of earlier visits.
// Every content change leaves as addBanknotes/removeBanknotes with session 0,
// emitted after the cassette itself was changed.
class EncashmentPresenter : public QObject, public ICassetteChanger
{
    Q_OBJECT
    Q_INTERFACES(ICassetteChanger)
public:
    EncashmentPresenter(AbstractNewEncashmentForm* form, AbstractDevices* devices, AbstractDbPay* dbPay,
                        AbstractDbEnc* dbEnc, AbstractAdminHelper* adminHelper, QObject* parent = nullptr);
    ~EncashmentPresenter() override;

    // The open visit as built by the last start().
    const EncashmentStatistic& currentStatistic() const { return statistic; }
    IncasatorStatisticUpdater* updater() const { return statisticUpdater; }
    bool isFilling() const { return filling; }
    bool isLoading() const { return loading; }
    // A recycler that never reports the end of an unload gets the screen back
    // after 60 s plus 2 s per note; tests shorten both.
    void setUnloadTimeouts(int baseMs, int perNoteMs)
    {
        m_unloadTimeoutBase = baseMs;
        m_unloadTimeoutPerNote = perNoteMs;
    }

    // Where the screen reads the dispenses a restart cut short, and what it
    // calls once an encashment registered (the collector counted them); both
    // are given the ids of the cassettes the screen lists.
    void setUnconfirmedDispenses(std::function<QStringList(const QSet<int>&)> list,
                                 std::function<void(const QSet<int>&)> counted)
    {
        m_unconfirmedList = std::move(list);
        m_unconfirmedCounted = std::move(counted);
    }

    // Statistic of a visit's note-operation range, both ends included.
    static EncashmentStatistic buildStatistic(const ServiceOperation& range, AbstractDbEnc* dbEnc,
                                              AbstractDbPay* dbPay);

public slots:
    void start();
    void setCurrentCassette(ICassette* cassette, bool force = false);
    void updateFormButtons(ICassette* cassette);
    void updateFormStatistic(ICassette* cassette);
    void updateBanknoteHash(ICassette* cassette);
    void onCassetteButtonClicked(ICassette* cassette, AbstractNewEncashmentForm::CassetteButton button);
    void onLoadFinished(int count);
    void onLoadCanceled();
    void onChangeBanknoteFinished(int currency, double nominal);
    void onChangeBanknoteCanceled();
    void onBillValidatorEscrow(double nominal);
    void onRecycleUnloadComplete(double summ);
    void onEncashmentClicked();
    void onBackClicked();
    void onPrintClicked(qlonglong serviceId);
    void getServiceInfo(qlonglong serviceId);

signals:
    void toLog(QString reciever, QString text);
    void stoped();
    void addBanknotes(int toCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void removeBanknotes(int fromCassetteId, const BanknoteCountList& banknotes, int sessionId) override;
    void transferBanknotes(int fromCassetteId, int toCassetteId, const BanknoteCountList& banknotes,
                           int sessionId) override;
    void cassetteOpened(int cassetteId);
    void cassetteNotEmpty(int cassetteId);
    // The store refused the visit's registration: nothing of it was kept.
    void registrationRefused();

private slots:
    void onEncashmentCompleted();
    void onUnloadTimeout();

private:
    void log(const QString& text) { emit toLog(QStringLiteral("EncashmentPresenter"), text); }
    bool ruleA() const;
    bool ruleB() const;
    void updateScreenButtons();
    void finishRecyclerUnload();
    void contentChanged(ICassette* cassette);

    AbstractNewEncashmentForm* form;
    AbstractDevices* devices;
    AbstractDbPay* dbPay;
    AbstractDbEnc* dbEnc;
    AbstractAdminHelper* adminHelper;
    EncashmentStatistic statistic;
    IncasatorStatisticUpdater* statisticUpdater;
    QHash<int, Banknote> banknoteHash;
    bool filling;
    bool loading;

    bool m_deviceSignalsConnected = false;
    bool m_registering = false;
    int m_unloadTimeoutBase = 60000;
    int m_unloadTimeoutPerNote = 2000;
    QTimer m_unloadTimer;
    std::function<QStringList(const QSet<int>&)> m_unconfirmedList;
    std::function<void(const QSet<int>&)> m_unconfirmedCounted;
    QSet<int> m_listed;
};
