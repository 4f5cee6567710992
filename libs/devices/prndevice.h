#pragma once

#include <devices/abstractdevice.h>

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

// Base of every printer plug-in: a receipt printer by default, a fiscal
// register when isKKM() is overridden to true. Printers have no thread: every
// operation talks to the device on the caller's thread.
//
// The receipt mark-up ("[b]", "[jb]", "[fb]-", "[h1]", bar-code tags ...) is
// turned into device bytes by each plug-in's replaceFormatToCommand(), helped
// by the four passes below, which always run in the order justify, fill,
// bar code, heading.
class PrnDevice : public QObject, public AbstractDevice
{
    Q_OBJECT

public:
    enum PrinterState {
        PrinterReady = 0,
        PrinterNotReady = 1
    };
    Q_ENUM(PrinterState)

    enum PrinterPaperState {
        PaperPresent = 0,
        PaperNearEnd = 1,
        PaperOut = 2
    };
    Q_ENUM(PrinterPaperState)

    // 11 is the only state in which the kiosk prints; 4 is a printer that
    // does not answer; every other value names an error.
    enum PrinterErrorState {
        PrinterError = 0,
        ErrorPaperOut = 1,
        UnrecoverableError = 2,
        CoverOpen = 3,
        NotAvailable = 4,
        MechanicalError = 5,
        HeadError = 6,
        PaperJam = 7,
        PresenterError = 8,
        PowerError = 9,
        CutterError = 10,
        NoError = 11,
        UnknownError = 12
    };
    Q_ENUM(PrinterErrorState)

    struct BarcodeData {
        QByteArray code;
        QString type;   // "ean13", "ean8", "upc-a", "code128" ...
        int width = 0;  // 0: the printer's default
        int height = 0; // 0: the printer's default
    };

    // The three state queries read together. The printer prints only when it
    // is on line, reports no error and has paper.
    struct Readiness {
        PrinterState state = PrinterReady;
        PrinterErrorState error = NoError;
        PrinterPaperState paper = PaperPresent;
        bool ready() const { return error == NoError && state == PrinterReady && paper != PaperOut; }
        // What keeps it from printing: one out of paper or off line may
        // report no error of its own.
        PrinterErrorState cause() const;
    };

    explicit PrnDevice(QObject* parent = nullptr);
    ~PrnDevice() override;

    virtual void setPaperWidth(int width);
    virtual void setCodePage() {}
    virtual void setCharacterSet() {}
    virtual void setleftMargin() {}
    virtual void setFont() {}
    virtual void setCharacterSize(int size) { Q_UNUSED(size) }
    virtual void setBold(bool on) { Q_UNUSED(on) }
    virtual void setItalic(bool on) { Q_UNUSED(on) }
    virtual void setUnderline(int mode) { Q_UNUSED(mode) }
    virtual void setAjust(int mode) { Q_UNUSED(mode) }
    virtual bool isKKM() { return false; }
    virtual bool haveCustomSettings() { return false; }
    virtual void showCustomSettings() {}
    virtual PrinterState getPrinterState() { return PrinterReady; }
    virtual PrinterPaperState getPrinterPaperState() { return PaperPresent; }
    virtual PrinterErrorState getPrinterErrorState() { return NoError; }
    virtual QString getDescriptionByError(int errorState);
    virtual QString getPaperStateDescription(int paperState);
    virtual QString getPaperStateText(int paperState);
    virtual QString getErrorStateText(int errorState);
    // Asks the state, the error and the paper, in this order.
    Readiness readiness();
    // A printer has no poll of its own: it is taken for gone when its port
    // closed or its last readiness got no answer.
    bool checkConnection() override;
    bool reconnect() override;
    // "<error code>, paper <paper code>" of a printer that cannot print.
    QString readinessText(const Readiness& readiness);
    virtual void cut() {}
    virtual void feed() {}
    // Presents the cut receipt; nothing on printers without a presenter.
    virtual void dispense() {}
    virtual void clearDispenser() {}
    // Turns the mark-up of an encoded text into device bytes; by default the
    // four passes, then every remaining tag of the vocabulary dropped.
    virtual QByteArray replaceFormatToCommand(QByteArray text);
    virtual void printString(QString text) { Q_UNUSED(text) }
    virtual void printStrings(QStringList lines);
    virtual void setBarcodeCharPos(unsigned char pos) { m_barcodeCharPos = pos; }
    virtual void setBarcodeHeight(unsigned char height) { m_barcodeHeight = height; }
    virtual void setBarcodeWidth(unsigned char width) { m_barcodeWidth = width; }
    virtual void printBarcode(QString code, QString barType) { Q_UNUSED(code) Q_UNUSED(barType) }

    // Fiscal operations: nothing on a receipt printer.
    virtual void openShift() {}
    virtual void openBill() {}
    virtual void sell(QString name, QString sum) { Q_UNUSED(name) Q_UNUSED(sum) }
    virtual void closeBill(QString sum) { Q_UNUSED(sum) }
    virtual void xReport() {}
    virtual void setBufferizeZReport() {}
    virtual void zReport() {}
    virtual void printBufferizeZReport() {}
    // Leaves the argument as it is on a receipt printer.
    virtual void getKKMDateTime(QDateTime& dateTime) { Q_UNUSED(dateTime) }

    virtual int defaultBigCharCount() { return kDefaultBigCharCount; }
    virtual int defaultSmallCharCount() { return kDefaultSmallCharCount; }
    DeviceType type() override { return Printer; }

    // The mark-up passes; each changes the text in place.
    // "[jb]"/"[js]": the line's text before the tag flush left, after it flush
    // right, across the big or small width.
    virtual void processJustifyTags(QByteArray& text);
    // "[fb]-"/"[fs]-": a rule of '-' across the big or small width.
    virtual void processFillTags(QByteArray& text);
    // Bar-code tags "[barcode:<type>]<code>[/barcode]" (also with
    // ":<width>:<height>" after the type) become ESC/POS GS k commands.
    virtual void processBarcodeTags(QByteArray& text);
    // "[h1]".."[h9]": the heading line printed in the big font.
    virtual void processHTags(QByteArray& text);

    // Removes the next bar-code tag from the text and returns where it stood,
    // -1 when none is left; data gets its code, type and size.
    int getBarcode(QByteArray& text, BarcodeData* data);

    // The text without control characters other than LF, CR and TAB, so that
    // no printed value can carry commands of its own to the device.
    static QString removeControlCharacters(const QString& text);

    int paperWidth() const { return m_paperWidth; }
    // The line widths of the big and the small font: the kiosk's setting, or
    // the plug-in's default when none (0 or less) was set.
    int bigCharCount() { return m_bigCharCount > 0 ? m_bigCharCount : defaultBigCharCount(); }
    int smallCharCount() { return m_smallCharCount > 0 ? m_smallCharCount : defaultSmallCharCount(); }
    void setBigCharCount(int count) { m_bigCharCount = count; }
    void setSmallCharCount(int count) { m_smallCharCount = count; }

    static constexpr int kDefaultPaperWidth = 80;
    static constexpr int kDefaultBigCharCount = 48;
    static constexpr int kDefaultSmallCharCount = 64;

signals:
    void toLogDebug(QString message) override;
    void toLog(QString message) override;
    void initComplete() override;

protected:
    int m_paperWidth = kDefaultPaperWidth;
    int m_bigCharCount = 0;
    int m_smallCharCount = 0;
    unsigned char m_barcodeCharPos = 2;  // text below the bar code
    unsigned char m_barcodeHeight = 80;
    unsigned char m_barcodeWidth = 2;

private:
    std::atomic<bool> m_unanswered{false};
};
