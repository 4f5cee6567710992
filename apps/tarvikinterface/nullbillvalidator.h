/*
 * Answers the whole validator interface with empty commands, so calling code can enable, disable,
 * stack or return without asking whether hardware is there. The commands emit nothing, so no
 * escrow, stacked or rejected money is reported from here.
 */
#pragma once

#include <devices/abstractbillvalidator.h>

#include <QObject>

// The bill validator without hardware: stands in when no validator plug-in
// loads, accepts nothing and reports nothing but its initialisation.
class NullBillValidator : public QObject, public AbstractBillValidator
{
    Q_OBJECT
    Q_INTERFACES(AbstractDevice AbstractCassetteDevice AbstractBillValidator)

public:
    explicit NullBillValidator(QObject* parent = nullptr);

    void LoopOfCommands() override {}
    void billDisable() override {}
    void billEnable() override {}
    void billReset() override {}
    void billTerminateLoop() override {}
    void billCurrency(int) override {}
    void billStack() override {}
    void billReturn() override {}
    // False while isPlug() is true: the object counts as plugged in but does not claim to be a
    // device it was asked to recognise.
    bool IsItYou() override { return false; }
    bool isPlug() override { return true; }
    QString model() override { return QStringLiteral("NullBillValidator"); }
    QString romVersion() override { return QString(); }

signals:
    // Redeclared in a signals section so that moc writes the bodies and connects by name, such as
    // SIGNAL(billEscrow(double)), find them.
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;
    void stacked(int toCassetteId, BanknoteCountList banknotes) override;
    void dispensed(int fromCassetteId, BanknoteCountList banknotes) override;
    void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) override;
    void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) override;
    void cassetteOpened(int cassetteId, bool isOpened) override;
    void billEscrow(double nominal) override;
    void billError2(QString err, QString desc, qint32 fatal = 0) override;
    void billReject(VRejectionError::TypeError error) override;
};
