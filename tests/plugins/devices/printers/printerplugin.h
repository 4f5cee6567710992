#pragma once

#include <devices/abstractportcontroller.h>
#include <devices/prndevice.h>

#include <QByteArray>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

// Loads a printer plug-in of the build by its file name, as the kiosk does,
// and hands out a fresh root object each time (the old one is deleted, so
// the plug-in makes a new one).
class PrinterPlugin
{
public:
    explicit PrinterPlugin(const QString& name)
        : m_loader(QString::fromLocal8Bit(qgetenv("TARVIK_PLUGINS")) + QLatin1Char('/') + name + QStringLiteral(".plugin.so"))
    {
    }
    ~PrinterPlugin() { delete m_loader.instance(); }

    PrnDevice* fresh()
    {
        delete m_loader.instance();
        return qobject_cast<PrnDevice*>(m_loader.instance());
    }
    QString errorString() const { return m_loader.errorString(); }

private:
    QPluginLoader m_loader;
};

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// The sizes of the writes the port's traffic log shows (one ">>" line each).
class WriteLog
{
public:
    explicit WriteLog(PrnDevice* printer)
        : m_spy(printer, SIGNAL(toLogDebug(QString)))
    {
    }

    QList<int> writeSizes()
    {
        QList<int> sizes;
        for (const QList<QVariant>& args : qAsConst(m_spy)) {
            const QString line = args.value(0).toString();
            const int at = line.indexOf(QLatin1String(" >> "));
            if (at >= 0)
                sizes.append(QByteArray::fromHex(line.mid(at + 4).toLatin1()).size());
        }
        return sizes;
    }
    void clear() { m_spy.clear(); }

private:
    QSignalSpy m_spy;
};

// Runs a printer operation by the name the tables use.
inline void callOperation(PrnDevice* p, const QString& op)
{
    if (op == QLatin1String("initDevice")) p->initDevice();
    else if (op == QLatin1String("setCodePage")) p->setCodePage();
    else if (op == QLatin1String("setCharacterSet")) p->setCharacterSet();
    else if (op == QLatin1String("setleftMargin")) p->setleftMargin();
    else if (op == QLatin1String("setFont")) p->setFont();
    else if (op == QLatin1String("setCharacterSize")) p->setCharacterSize(3);
    else if (op == QLatin1String("setBold")) p->setBold(true);
    else if (op == QLatin1String("setBoldOff")) p->setBold(false);
    else if (op == QLatin1String("setItalic")) p->setItalic(true);
    else if (op == QLatin1String("setUnderline")) p->setUnderline(1);
    else if (op == QLatin1String("setUnderline2")) p->setUnderline(2);
    else if (op == QLatin1String("setUnderline3")) p->setUnderline(3);
    else if (op == QLatin1String("setAjust")) p->setAjust(1);
    else if (op == QLatin1String("setAjust2")) p->setAjust(2);
    else if (op == QLatin1String("setAjust-1")) p->setAjust(-1);
    else if (op == QLatin1String("cut")) p->cut();
    else if (op == QLatin1String("feed")) p->feed();
    else if (op == QLatin1String("dispense")) p->dispense();
    else if (op == QLatin1String("clearDispenser")) p->clearDispenser();
    else if (op == QLatin1String("setPaperWidth")) p->setPaperWidth(57);
    else QFAIL(qPrintable(QStringLiteral("no operation ") + op));
}

// What the simulator received once the plug-in has been quiet for a moment.
template <typename Sim>
QByteArray settle(Sim& sim, int expected)
{
    sim.waitForReceived(expected, 1000);
    QTest::qWait(20);
    return sim.received();
}
