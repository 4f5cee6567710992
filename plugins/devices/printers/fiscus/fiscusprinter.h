#pragma once

#include <common/pluginsinterface.h>
#include <devices/prndevice.h>

#include <QByteArray>
#include <QList>

class WWSerialKKM;

// A PRIM fiscal register on the fiscal registers' serial line: every
// operation is one request frame and one reply, each reply waited for at
// most its time-out in all. The plug-in reports 4 after an exchange that
// got no reply (and asks with "97" whether the register is back) and 12
// after a fiscal step that failed, until a fiscal command succeeds. The
// access password comes from the kkm settings. The dynamic property
// "timeScale" scales every wait, for tests.
class FiscusPrinter : public PrnDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fiscus.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit FiscusPrinter(QObject* parent = nullptr);

    int pluginType() override { return PluginsInterface::Printer; }
    // One reply within ms in all; empty when none came complete.
    virtual QByteArray readAnswer(int ms);
    void initDevice() override;
    bool IsItYou() override;
    QString model() override;
    QString romVersion() override { return QString(); }

public slots:
    void setPaperWidth(int) override {}
    void setCodePage() override {}
    void setCharacterSet() override {}
    void setleftMargin() override {}
    void setFont() override {}
    void setCharacterSize(int) override {}
    void setBold(bool) override {}
    void setItalic(bool) override {}
    void setUnderline(int) override {}
    void setAjust(int) override {}
    bool isKKM() override { return true; }
    PrinterState getPrinterState() override { return PrinterReady; }
    PrinterPaperState getPrinterPaperState() override { return PaperPresent; }
    PrinterErrorState getPrinterErrorState() override;
    void cut() override {}
    void feed() override {}
    void dispense() override {}
    void clearDispenser() override {}
    void printString(QString text) override;
    void printStrings(QStringList lines) override;
    void openShift() override;
    void openBill() override;
    void sell(QString sellName, QString summ) override;
    void closeBill(QString summ) override;
    void xReport() override;
    void zReport() override;
    void getKKMDateTime(QDateTime& dateTime) override;
    int defaultBigCharCount() override { return 0; }
    int defaultSmallCharCount() override { return 0; }

private:
    enum Kind { Plain, Fiscal, FiscalClears };
    // Drains, then sends one frame and reads its reply; sequence 0 takes the
    // next number. Empty when nothing (or no complete reply) came.
    QByteArray exchange(const QByteArray& command, const QList<QByteArray>& fields, int timeoutMs, Kind kind,
                        quint8 sequence = 0, bool drain = true);
    QByteArray password();
    void drain();
    int scaled(int ms) const;
    static QList<QByteArray> dateTimeFields();

    quint8 m_sequence = 0x20;
    WWSerialKKM* m_line = nullptr;
    bool m_noAnswer = false;
    bool m_fiscalError = false;
    bool m_toldPassword = false;
};
