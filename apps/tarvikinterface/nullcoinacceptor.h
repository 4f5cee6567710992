/*
 * Answers the whole coin acceptor interface with empty commands, so calling code can switch
 * acceptance on and off without asking whether hardware is there. The commands emit nothing, so no
 * coin is reported from here.
 */
#pragma once

#include <devices/abstractcoinacceptor.h>

#include <QObject>

// The coin acceptor without hardware: stands in when no coin acceptor
// plug-in loads, accepts nothing and reports nothing but its initialisation.
class NullCoinAcceptor : public QObject, public AbstractCoinAcceptor
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractCoinAcceptor)

public:
    explicit NullCoinAcceptor(QObject* parent = nullptr);

public slots:
    void LoopOfCommands() override {}
    void coinDisable() override {}
    void coinEnable() override {}
    void coinReset() override {}
    void coinTerminateLoop() override {}
    // False while isPlug() is true: present as an object, but not recognised as a real unit.
    bool IsItYou() override { return false; }
    bool isPlug() override { return true; }
    QString model() override { return QStringLiteral("NullCoinAcceptor"); }
    QString romVersion() override { return QString(); }

signals:
    // Redeclared in a signals section so that moc writes the bodies and connects by name find
    // them.
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void coinError(QString err, QString desc, qint32 fatal = 0) override;
};
