#pragma once

#include <simulators/lcdmsimulator.h>

#include <common/banknotecountlist.h>
#include <common/icassette.h>
#include <devices/abstractdispenserdevice.h>

#include <QObject>
#include <QPluginLoader>
#include <QPointer>
#include <QStringList>

#include <functional>

// The notedrop plug-in file on an LCDM simulator, with the kiosk's side of
// it: cassette ids and contents given at start, and every signal recorded in
// the test's thread.
class DispenserRig : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUpperId = 11;
    static constexpr int kLowerId = 12;
    static constexpr int kRejectId = 19;

    explicit DispenserRig(char letter = 'T', double timeScale = 0.05);
    ~DispenserRig() override;

    bool isLoaded() const { return m_root; }
    QObject* root() const { return m_root; }
    AbstractDispenserDevice* disp() const;

    // Opens the port, identifies, initialises and fills the cassettes with
    // notes of 1000 (upper) and 500 (lower), the simulator alike.
    bool bringUp(int upper, int lower, int rejects = 0);
    ICassette* cassette(int id) const;
    int held(int id) const;
    // The cassettes the device holds agree with the simulator's.
    bool matchesSimulator() const;
    int framesWith(char code) const;

    static bool waitFor(const std::function<bool()>& condition, int ms = 30000);

    LcdmSimulator sim;
    QStringList logs;
    QList<QPair<int, int>> dispensedNotes;  // cassette id, count
    QList<QPair<int, int>> transferedNotes; // from id, count
    QList<double> completes;
    QList<QPair<int, bool>> opened;
    int stateChanges = 0;
    int noteChanges = 0;
    int inits = 0;
    std::function<void()> onDispensed;

private slots:
    void onLog(QString text) { logs << text; }
    void onDispensedSlot(int id, BanknoteCountList notes);
    void onTransfered(int from, int to, BanknoteCountList notes);
    void onComplete(double amount) { completes << amount; }
    void onOpened(int id, bool open) { opened << qMakePair(id, open); }
    void onState() { ++stateChanges; }
    void onNotes() { ++noteChanges; }
    void onInit() { ++inits; }

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_root;
};
