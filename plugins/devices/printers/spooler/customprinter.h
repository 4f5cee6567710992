#pragma once

#include <common/pluginsinterface.h>
#include <devices/prndevice.h>

#include <QImage>
#include <QMap>
#include <QScopedPointer>

class QPrinter;
class QTextDocument;

// Prints each receipt as one page on the system's default printer (CUPS's
// default destination, picked once at construction) and reads the printer's
// state from the CUPS queue. Its port is a NullPort: nothing goes to a port.
class CustomPrinter : public PrnDevice, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "spooler.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE explicit CustomPrinter(QObject* parent = nullptr);
    ~CustomPrinter() override;

    int pluginType() override { return PluginsInterface::Printer; }
    bool IsItYou() override { return m_valid; }
    bool isPlug() override { return true; }
    QString model() override;
    QString romVersion() override { return QString(); }

    void setPaperWidth(int width) override { m_paperWidthMm = width; }
    PrinterState getPrinterState() override;
    PrinterPaperState getPrinterPaperState() override { return m_paperState; }
    PrinterErrorState getPrinterErrorState() override { return m_errorState; }
    // The mark-up of one text as an HTML page.
    QByteArray replaceFormatToCommand(QByteArray text) override;
    void printString(QString text) override;
    void printStrings(QStringList) override {}
    int defaultBigCharCount() override { return 0; }
    int defaultSmallCharCount() override { return 0; }

    static constexpr int kMarginMm = 3;

private:
    void purgeQueue(const QString& name, const QList<int>& jobs);

    QScopedPointer<QPrinter> m_printer;
    bool m_valid = false;
    int m_paperWidthMm = -1;
    PrinterPaperState m_paperState = PaperPresent;
    PrinterErrorState m_errorState = NoError;
    QTextDocument* m_document = nullptr; // only while printString runs
    QMap<QString, QImage> m_barcodes;    // the bar codes of that print
};
