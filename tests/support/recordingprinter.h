#pragma once

#include <devices/prndevice.h>

#include <QDateTime>
#include <QStringList>

// A receipt or fiscal printer that records what it is asked to print;
// everything else is the base's. Character counts of 0 keep the base's.
class RecordingPrinter : public PrnDevice
{
    Q_OBJECT

public:
    explicit RecordingPrinter(int bigChars = 0, int smallChars = 0)
        : m_bigChars(bigChars)
        , m_smallChars(smallChars)
    {
    }

    bool fiscal = false;
    QStringList calls; // "printString:<text>", "feed", "sell:<name>:<sum>" ...
    // The calls for a test that holds the printer as a loaded plug-in file.
    Q_INVOKABLE QStringList recorded() const { return calls; }

    // What the paper query answers: PaperOut stands for a roll that ended.
    PrinterPaperState paper = PaperPresent;

    bool isKKM() override { return fiscal; }
    PrinterPaperState getPrinterPaperState() override { return paper; }
    int defaultBigCharCount() override { return m_bigChars > 0 ? m_bigChars : PrnDevice::defaultBigCharCount(); }
    int defaultSmallCharCount() override { return m_smallChars > 0 ? m_smallChars : PrnDevice::defaultSmallCharCount(); }
    void printString(QString text) override { calls << QStringLiteral("printString:") + text; }
    void feed() override { calls << QStringLiteral("feed"); }
    void cut() override { calls << QStringLiteral("cut"); }
    void dispense() override { calls << QStringLiteral("dispense"); }
    void openBill() override { calls << QStringLiteral("openBill"); }
    void sell(QString name, QString sum) override { calls << QStringLiteral("sell:%1:%2").arg(name, sum); }
    void closeBill(QString sum) override { calls << QStringLiteral("closeBill:") + sum; }
    void xReport() override { calls << QStringLiteral("xReport"); }
    void zReport() override { calls << QStringLiteral("zReport"); }
    void printBufferizeZReport() override { calls << QStringLiteral("printBufferizeZReport"); }
    void getKKMDateTime(QDateTime& dateTime) override { if (kkmTime.isValid()) dateTime = kkmTime; }
    QDateTime kkmTime;   // what the fiscal clock reads; unset: left as the base leaves it

private:
    int m_bigChars;
    int m_smallChars;
};
