#pragma once

#include <simulators/ccnetb2bsimulator.h>

#include <common/banknotecountlist.h>
#include <common/icassette.h>
#include <devices/abstractrecyclerdevice.h>

#include <QObject>
#include <QPluginLoader>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>

// noterecycler.plugin on the bill-to-bill simulator with the kiosk's side of
// it: cassette ids given at initComplete, contents as the simulator holds
// them, every signal recorded in the test's thread.
class RecyclerRig : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDropId = 10;
    static constexpr int kRecycleBase = 20; // + position

    explicit RecyclerRig(int positions = 3, double timeScale = 0.05);
    ~RecyclerRig() override;

    bool isLoaded() const { return m_root; }
    QObject* root() const { return m_root; }
    AbstractRecyclerDevice* device() const;
    AbstractBillValidator* validator() const;
    AbstractDispenserDevice* disp() const;

    // Identifies, initialises and gives the cassettes their ids and the
    // simulator's contents.
    bool bringUp();
    ICassette* cassette(int id) const;
    int held(int id) const;
    // Every recycling model holds what its simulator cassette holds, the
    // drop cassette what went into the simulator's.
    bool matchesSimulator(QString* why = nullptr) const;
    int framesWith(quint8 code) const;
    int notesDispensed() const;    // booked with dispensed()
    int notesStackedInto(int id) const;
    bool logged(const QString& text) const;
    int logCount(const QString& text) const;
    // Stops the device thread; true when it ended.
    bool shutdown();

    static bool waitFor(const std::function<bool()>& condition, int ms = 30000);

    CcnetB2bSimulator sim;
    QStringList logs;
    QList<double> escrows;
    QList<int> rejects;
    QList<QPair<QString, int>> errors;                     // name, fatal
    QList<QPair<int, BanknoteCountList>> stackedNotes;
    QList<QPair<int, BanknoteCountList>> dispensedNotes;
    QList<QPair<int, BanknoteCountList>> transferedNotes;  // from id
    QList<QPair<int, BanknoteCountList>> corrections;
    QList<double> completes;
    QList<double> unloads;
    QList<QPair<int, bool>> opened;
    int stateChanges = 0;
    std::atomic<int> inits{0};
    QList<int> errorAtStateChange;

private slots:
    void onLog(QString text) { logs << text; }
    void onEscrow(double n) { escrows << n; }
    void onReject(VRejectionError::TypeError e) { rejects << int(e); }
    void onError(QString name, QString, qint32 fatal) { errors << qMakePair(name, int(fatal)); }
    void onStacked(int id, BanknoteCountList n) { stackedNotes << qMakePair(id, n); }
    void onDispensed(int id, BanknoteCountList n) { dispensedNotes << qMakePair(id, n); }
    void onTransfered(int from, int, BanknoteCountList n) { transferedNotes << qMakePair(from, n); }
    void onCorrect(int id, BanknoteCountList n, int) { corrections << qMakePair(id, n); }
    void onComplete(double amount) { completes << amount; }
    void onUnload(double amount) { unloads << amount; }
    void onOpened(int id, bool open) { opened << qMakePair(id, open); }
    void onState();
    void onInit();

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_root;
};
