#include "epson422printer.h"

namespace {

const int kEuT400Id = 0x27;
const int kTmT88IIId = 0x20;

int barcodeSystem(const QString& type)
{
    const QString t = type.toLower();
    if (t == QLatin1String("upc-a")) return 0;
    if (t == QLatin1String("upc-e")) return 1;
    if (t == QLatin1String("ean13")) return 2;
    if (t == QLatin1String("ean8")) return 3;
    return -1;
}

} // namespace

Epson422Printer::Profile Epson422Printer::epsonProfile()
{
    Profile p;
    p.drainBeforeSetters = true;
    p.pieceSize = 125;
    return p;
}

Epson422Printer::Epson422Printer(QObject* parent)
    : EscPosPrinter(epsonProfile(), new PrinterComboPort, parent)
{
}

QString Epson422Printer::model()
{
    switch (EscPos::firstByte(ask(EscPos::kQueryModel))) {
    case kEuT400Id:
        m_modelKind = EuT400;
        return QStringLiteral("Epson EU-T400");
    case kTmT88IIId:
        m_modelKind = TmT88II;
        return QStringLiteral("Epson TM-T88 II");
    default:
        m_modelKind = NoModel;
        return QString();
    }
}

void Epson422Printer::printBarcode(QString code, QString barType)
{
    const int system = barcodeSystem(barType);
    if (system < 0)
        return;
    const QByteArray data = code.toLatin1();
    send(EscPos::kBarcode + char(system) + data + '\0' + data);
}

EscPos::CharCounts Epson422Printer::counts() const
{
    static const QList<EscPos::CharCounts> euT400 = {{57, 35, 46}, {60, 36, 48}, {80, 48, 64}, {82, 50, 65}};
    static const QList<EscPos::CharCounts> tmT88 = {{57, 30, 40}, {60, 48, 64}, {80, 42, 56}, {82, 48, 64}};
    switch (m_modelKind) {
    case EuT400: return EscPos::countsFor(euT400, m_paperWidth);
    case TmT88II: return EscPos::countsFor(tmT88, m_paperWidth);
    default: return EscPos::countsFor({}, m_paperWidth);
    }
}

int Epson422Printer::defaultBigCharCount()
{
    return counts().big;
}

int Epson422Printer::defaultSmallCharCount()
{
    return counts().small;
}
