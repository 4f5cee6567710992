#include "citizenprinter.h"

#include <devices/printercomboport.h>

namespace {

// The off-line query is asked again while the printer keeps silent.
const int kStateTries = 3;

} // namespace

CitizenPrinter::CitizenPrinter(QObject* parent)
    : EscPosPrinter(Profile(), new PrinterComboPort, parent)
{
}

PrnDevice::PrinterState CitizenPrinter::getPrinterState()
{
    drain();
    QByteArray reply;
    for (int i = 0; i < kStateTries && reply.isEmpty(); ++i)
        reply = exchange(EscPos::kQueryOffline);
    return EscPos::offlineState(reply);
}

QString CitizenPrinter::model()
{
    switch (EscPos::firstByte(ask(EscPos::kQueryModel))) {
    case 0x30:
        m_modelKind = Cbm1000II;
        return QStringLiteral("Citizen CBM 1000 II");
    case 0x51:
        m_modelKind = S2000;
        return QStringLiteral("Citizen S2000");
    case 0x75:
        m_modelKind = Ppu700;
        return QStringLiteral("Citizen PPU 700");
    default:
        m_modelKind = NoModel;
        return QString();
    }
}

EscPos::CharCounts CitizenPrinter::counts() const
{
    static const QList<EscPos::CharCounts> cbm = {{57, 36, 48}};
    static const QList<EscPos::CharCounts> s2000 = {{57, 35, 46}, {60, 36, 48}, {67, 48, 64}, {80, 47, 62}, {82, 53, 71}};
    static const QList<EscPos::CharCounts> ppu = {{57, 35, 46}, {60, 48, 64}, {67, 40, 53}, {80, 48, 64}, {82, 53, 71}};
    switch (m_modelKind) {
    case Cbm1000II: return EscPos::countsFor(cbm, m_paperWidth);
    case S2000: return EscPos::countsFor(s2000, m_paperWidth);
    case Ppu700: return EscPos::countsFor(ppu, m_paperWidth);
    default: return EscPos::countsFor({}, m_paperWidth);
    }
}

int CitizenPrinter::defaultBigCharCount()
{
    return counts().big;
}

int CitizenPrinter::defaultSmallCharCount()
{
    return counts().small;
}
