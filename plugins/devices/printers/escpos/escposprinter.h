#pragma once

#include <escpos/escposconstants.h>
#include <escpos/escposprotocol.h>

#include <common/pluginsinterface.h>
#include <devices/prndevice.h>

#include <QByteArray>
#include <QString>

class AbstractPortController;

// The reference member of the ESC/POS family: the frame every member shares
// (port, setters, status queries, mark-up order, print path). A member hands
// its command bytes and print settings to the constructor and overrides the
// queries it answers differently. No thread: every call talks to the printer
// on the caller's thread and blocks for its reads.
class EscPosPrinter : public PrnDevice, public PluginsInterface
{
    Q_OBJECT
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    struct Profile {
        QByteArray codePage = EscPos::kCodePage866;
        QByteArray characterSet = EscPos::kCharacterSet;
        QByteArray leftMargin = EscPos::kLeftMargin;
        QByteArray font = EscPos::kFontA;
        QByteArray characterSize = EscPos::kCharacterSize;
        QByteArray cut = EscPos::kCut;
        QByteArray feed = EscPos::kFeed;
        bool drainBeforeSetters = false;
        bool keepsPaperWidth = true;
        const char* codec = "IBM 866";
        QByteArray lineEnd = EscPos::kLineEnd;
        int pieceSize = EscPos::kPieceSize;
        EscPos::MarkupOrder order = EscPos::OrderE;
    };

    // Takes the port (a PrinterComboPort or PrinterComPort without parent).
    EscPosPrinter(const Profile& profile, AbstractPortController* port, QObject* parent = nullptr);

    int pluginType() override { return PluginsInterface::Printer; }
    void initDevice() override;

public slots:
    void setPaperWidth(int width) override;
    void setCodePage() override;
    void setCharacterSet() override;
    void setleftMargin() override;
    void setFont() override;
    void setCharacterSize(int size) override;
    void setBold(bool) override {}
    void setItalic(bool) override {}
    void setUnderline(int) override {}
    void setAjust(int) override {}
    bool IsItYou() override;
    PrinterState getPrinterState() override;
    PrinterPaperState getPrinterPaperState() override;
    PrinterErrorState getPrinterErrorState() override;
    QString model() override;
    QString romVersion() override;
    void cut() override;
    void feed() override;
    void dispense() override {}
    void clearDispenser() override {}
    QByteArray replaceFormatToCommand(QByteArray text) override;
    void printString(QString text) override;
    void printStrings(QStringList lines) override;

protected:
    const Profile& profile() const { return m_profile; }

    // One read whose bytes are dropped: clears what a late reply left.
    void drain();
    // Drain, write the query, read the reply.
    QByteArray ask(const QByteArray& query, int ms = EscPos::kReadTimeoutMs);
    // Write the query and read the reply, without a drain.
    QByteArray exchange(const QByteArray& query, int ms = EscPos::kReadTimeoutMs);
    void send(const QByteArray& bytes);
    // A setter's command: nothing when the member has none.
    void sendSetting(const QByteArray& bytes);
    // The four passes of the base, in their fixed order.
    void runPasses(QByteArray& text);
    QByteArray encode(const QString& text) const;
    void writeInPieces(const QByteArray& data);

private:
    Profile m_profile;
};
