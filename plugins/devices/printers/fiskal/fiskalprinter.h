#pragma once

#include <common/pluginsinterface.h>
#include <devices/prndevice.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QSet>
#include <QString>

// An Atol fiscal register on a serial port as the kiosk's receipt printer
// and fiscal register. No thread: every operation runs its exchanges on the
// caller's thread, each bounded by its reply time-out.
//
// The register's passwords come from the kkm settings; a frame that needs
// one that is missing or malformed is not sent. The dynamic property
// "timeScale" (a double, 1 by default) scales every wait, for tests.
class FiskalPrinter : public PrnDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "fiskal.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit FiskalPrinter(QObject* parent = nullptr);

    int pluginType() override { return PluginsInterface::Printer; }
    // Hand-shake, frame and send a command; true when the register took it.
    virtual bool sendFrame(const QByteArray& command);
    void initDevice() override;
    bool IsItYou() override;
    QString model() override;
    QString romVersion() override;

    // One exchange: the reply bytes followed by ETX, empty on failure.
    QByteArray executeCommand(const QByteArray& command);

public slots:
    void setPaperWidth(int width) override { PrnDevice::setPaperWidth(width); }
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
    PrinterState getPrinterState() override;
    PrinterPaperState getPrinterPaperState() override;
    PrinterErrorState getPrinterErrorState() override;
    void cut() override;
    void feed() override;
    void dispense() override {}
    void clearDispenser() override {}
    void printString(QString text) override;
    void printStrings(QStringList lines) override;
    void openShift() override;
    void openBill() override;
    void sell(QString name, QString sum) override;
    void closeBill(QString sum) override;
    void xReport() override;
    void setBufferizeZReport() override;
    void zReport() override;
    void printBufferizeZReport() override;
    void getKKMDateTime(QDateTime& dateTime) override;
    int defaultBigCharCount() override { return 0; }
    int defaultSmallCharCount() override { return 0; }

private:
    bool waitForFiskalReady();
    QByteArray readReply(int ms);
    // The access password when the model (or the register) asks for it;
    // ok false when it is needed but not configured.
    QByteArray passwordPrefix(bool* ok);
    QByteArray modePassword(int kind);
    void updateMasks();
    bool enterMode(int kind);
    void refreshState();
    // Sends 45 while its mode byte is mode, within the operation's budget.
    bool pollWhileMode(quint8 mode, const QElapsedTimer& budget);
    void fiscalFailed(const QString& what);
    void fiscalSucceeded();
    void logOnce(const QString& message);
    int scaled(int ms) const;
    void sleepMs(int ms) const;

    QString m_versionText;
    QString m_modelName;
    bool m_passwordAlways = false;
    bool m_idle = false;
    bool m_inZReport = false;
    bool m_fiscalError = false;
    PrinterState m_lastPrinterState = PrinterNotReady;
    PrinterPaperState m_lastPaperState = PaperOut;
    PrinterErrorState m_lastErrorState = NotAvailable;
    QElapsedTimer m_lastSilentQuery; // valid while the last 45 went unanswered
    QSet<QString> m_loggedOnce;
    QList<QByteArray> m_secrets; // the passwords as they go on the wire
};
