#pragma once

#include <escpos/escposprinter.h>

// Citizen CBM 1000 II, S2000 and PPU 700, told apart by the model byte.
class CitizenPrinter : public EscPosPrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "citizen.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    enum ModelKind { Cbm1000II = 0, S2000 = 1, Ppu700 = 2, NoModel = 3 };

    Q_INVOKABLE explicit CitizenPrinter(QObject* parent = nullptr);

public slots:
    PrinterState getPrinterState() override;
    QString model() override;
    int defaultBigCharCount() override;
    int defaultSmallCharCount() override;

private:
    EscPos::CharCounts counts() const;

    ModelKind m_modelKind = NoModel;
};
