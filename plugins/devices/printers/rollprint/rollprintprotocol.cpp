#include "rollprintprotocol.h"

namespace Rollprint {

PrnDevice::PrinterPaperState paperState(const QByteArray& reply)
{
    if (reply.isEmpty())
        return PrnDevice::PaperPresent;
    const quint8 b = quint8(reply.at(0));
    if ((b & 0x60) == 0x60)
        return PrnDevice::PaperOut;
    return (b & 0x0C) == 0x0C ? PrnDevice::PaperNearEnd : PrnDevice::PaperPresent;
}

PrnDevice::PrinterErrorState errorState(const QByteArray& reply)
{
    if (reply.isEmpty())
        return PrnDevice::NotAvailable;
    if (reply.size() < 3)
        return PrnDevice::NoError;
    auto byte = [&reply](int n) { return n <= reply.size() ? quint8(reply.at(n - 1)) : quint8(0); };
    struct Rule {
        int byte;
        quint8 mask;
        PrnDevice::PrinterErrorState state;
    };
    static const Rule rules[] = {
        {4, 0x03, PrnDevice::CoverOpen},
        {3, 0x01, PrnDevice::ErrorPaperOut},
        {5, 0x01, PrnDevice::HeadError},
        {5, 0x02, PrnDevice::NotAvailable},
        {5, 0x08, PrnDevice::MechanicalError},
        {5, 0x40, PrnDevice::PrinterError},
        {6, 0x01, PrnDevice::UnrecoverableError},
        {6, 0x04, PrnDevice::PaperJam},
        {6, 0x08, PrnDevice::PresenterError},
        {6, 0x40, PrnDevice::PowerError},
    };
    for (const Rule& r : rules) {
        if (byte(r.byte) & r.mask)
            return r.state;
    }
    return PrnDevice::NoError;
}

QString modelName(int id)
{
    switch (id) {
    case 0x5D: return QStringLiteral("ROLLPRINT 200 dpi");
    case 0x5E: return QStringLiteral("ROLLPRINT 300 dpi");
    case 0x93: return QStringLiteral("TG2480");
    case 0x72: return QStringLiteral("Custom TPL 82.5");
    case 0xA9: return QStringLiteral("Custom KPM150");
    default: return QString();
    }
}

int barcodeSystem(const QString& type)
{
    static const struct {
        const char* name;
        int system;
    } table[] = {
        {"upc-a", 0}, {"upc-e", 1}, {"ean13", 2}, {"ean8", 3}, {"code39", 4},
        {"itf", 5}, {"codabar", 6}, {"code93", 7}, {"code128", 8}, {"code32", 20},
    };
    const QString t = type.toLower();
    for (const auto& row : table) {
        if (t == QLatin1String(row.name))
            return row.system;
    }
    return 0;
}

} // namespace Rollprint
