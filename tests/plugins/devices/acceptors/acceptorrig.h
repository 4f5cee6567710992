#pragma once

#include <common/banknotecountlist.h>
#include <devices/abstractbillvalidator.h>
#include <devices/abstractcoinacceptor.h>
#include <devices/vrejectionerror.h>

#include <QObject>
#include <QPluginLoader>
#include <QPointer>
#include <QStringList>

// An acceptor plug-in loaded from the build's plug-ins folder, with the
// kiosk's side of it: its signals arrive queued in the test's thread, and an
// escrowed note is stacked unless its nominal is on the return list.
class AcceptorRig : public QObject
{
    Q_OBJECT

public:
    explicit AcceptorRig(const QString& plugin, double timeScale = 0.05);
    ~AcceptorRig() override;

    bool isLoaded() const { return m_root; }
    QObject* root() const { return m_root; }
    AbstractDevice* device() const;
    AbstractBillValidator* validator() const;
    AbstractCoinAcceptor* coins() const;
    QString errorString() const { return m_loader.errorString(); }

    // Opens the port as the kiosk does: the configured port, startDevice().
    bool start(const QString& port);
    // cleanupDevice(), then waits until the object has deleted itself.
    bool shutdown(int ms = 30000);

    void returnNominals(const QList<double>& nominals) { m_return = nominals; }
    void setAnswerEscrow(bool on) { m_answer = on; }

    double stackedSum() const;
    void clearStates() { states.clear(); stateTexts.clear(); fatal.clear(); }
    // Runs the event loop until the condition holds.
    static bool waitFor(const std::function<bool()>& condition, int ms = 30000);

    QList<double> escrows;
    QList<double> stacked; // value of each credited note or coin, in order
    QList<int> stackedCassettes;
    QList<int> rejects;
    QStringList states;    // err of each billError2 / coinError
    QStringList stateTexts;
    QList<qint32> fatal;
    QStringList logs;      // toLog and toLogDebug
    QList<QPair<int, bool>> cassetteReports;
    int inits = 0;

private slots:
    void onStacked(int cassette, BanknoteCountList notes);
    void onEscrow(double nominal);
    void onReject(VRejectionError::TypeError error);
    void onError(QString err, QString desc, qint32 fatal);
    void onCassette(int cassette, bool opened);
    void onInit();
    void onLog(QString text);

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_root;
    QList<double> m_return;
    bool m_answer = true;
};
