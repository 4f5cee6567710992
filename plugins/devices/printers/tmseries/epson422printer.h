#pragma once

#include <escpos/escposprinter.h>

#include <devices/printercomboport.h>

// Epson EU-T400 and TM-T88 II, told apart by the model byte, on a serial or
// parallel port.
class Epson422Printer : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "tmseries.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    enum ModelKind { EuT400 = 0, TmT88II = 1, NoModel = 2 };

    Q_INVOKABLE explicit Epson422Printer(QObject* parent = nullptr);

    QString model() override;
    void printBarcode(QString code, QString barType) override;
    int defaultBigCharCount() override;
    int defaultSmallCharCount() override;

    static Profile epsonProfile();

private:
    EscPos::CharCounts counts() const;

    ModelKind m_modelKind = NoModel;
};
