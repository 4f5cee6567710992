#pragma once

#include <common/pluginsinterface.h>
#include <devices/prndevice.h>

#include <QByteArray>

// A Shtrih-M register used as a plain receipt printer: print lines, cut,
// feed, short status and model; no fiscal work (isKKM is false). Every
// exchange is bounded by its reads; the operator password comes from the
// kkm settings, and a command that needs it is not sent while it is missing.
// The dynamic property "timeScale" scales every wait, for tests.
class StripePrinter : public PrnDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "stripe.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit StripePrinter(QObject* parent = nullptr);

    int pluginType() override { return PluginsInterface::Printer; }
    void initDevice() override;
    bool IsItYou() override;
    QString model() override;
    QString romVersion() override { return QString(); }

    // One exchange: the reply from the command code on, LRC included;
    // empty on failure.
    QByteArray executeCommand(const QByteArray& command);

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
    bool isKKM() override { return false; }
    PrinterState getPrinterState() override;
    PrinterPaperState getPrinterPaperState() override { return PaperPresent; }
    PrinterErrorState getPrinterErrorState() override { return NoError; }
    void cut() override;
    void feed() override;
    void dispense() override;
    void clearDispenser() override {}
    QByteArray replaceFormatToCommand(QByteArray text) override;
    void printString(QString text) override;
    void printStrings(QStringList lines) override;
    void openShift() override {}
    void openBill() override {}
    void sell(QString, QString) override {}
    void closeBill(QString) override {}
    void xReport() override {}
    void zReport() override {}
    int defaultBigCharCount() override { return 38; }
    int defaultSmallCharCount() override { return 38; }

private:
    bool waitForReady();
    // The command code, the password and the data; empty (logged once) while
    // the password is not configured.
    QByteArray withPassword(char code, const QByteArray& data);
    int scaled(int ms) const;

    bool m_toldPassword = false;
};
