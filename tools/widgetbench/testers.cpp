#include "testers.h"

#include "tester.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTabWidget>

namespace {

// A widget cannot be torn down once the application has gone, so the
// registry goes with the application when the program leaves its event loop
// first, and is left to the process's end when there is no application.
class Holder
{
public:
    Holder() : registry(new Testers)
    {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { release(); });
    }
    ~Holder()
    {
        if (QCoreApplication::instance())
            release();
    }
    void release()
    {
        delete registry;
        registry = nullptr;
    }

    Testers* registry;
};

}

Testers* Testers::instance()
{
    static Holder holder;
    return holder.registry;
}

Testers::Testers(QWidget* parent)
    : QWidget(parent), m_tabWidget(nullptr), m_made(0)
{
}

Testers::~Testers()
{
    if (m_tabWidget) {
        m_tabWidget->deleteLater();
        m_tabWidget = nullptr;
    }
    m_testers.clear();
}

TesterEntry Testers::makeEntry(QObject* object, const QString& name, int tabIndex)
{
    TesterEntry entry;
    entry.tester = new Tester(object, object ? object->metaObject() : nullptr, true);
    entry.object = object;
    entry.serial = ++m_made;
    if (!m_tabWidget) {
        // A window of its own, so that the registry's lifetime, not its
        // parent's, decides when the tabs go.
        m_tabWidget = new QTabWidget;
        m_tabWidget->setWindowTitle(QStringLiteral("Testers"));
    }
    entry.tabIndex = m_tabWidget->insertTab(tabIndex, entry.tester, name);
    watch(object);
    m_tabWidget->show();
    return entry;
}

void Testers::watch(QObject* object)
{
    // One connection per entry: each destruction removes one entry.
    if (object)
        connect(object, &QObject::destroyed, this, &Testers::onDestroyed);
}

void Testers::addTester(QObject* object, const QString& name)
{
    if (m_testers.contains(name)) {
        qDebug("A tester named %s is registered already", qPrintable(name));
        return;
    }
    m_testers.insert(name, makeEntry(object, name, -1));
}

void Testers::replaceTester(QObject* object, const QString& name)
{
    const auto it = m_testers.find(name);
    if (it == m_testers.end()) {
        addTester(object, name);
        return;
    }
    const TesterEntry old = it.value();
    m_testers.erase(it);
    if (old.object) {
        // Its connections go with one less entry to watch.
        disconnect(old.object, &QObject::destroyed, this, &Testers::onDestroyed);
        for (const TesterEntry& e : qAsConst(m_testers)) {
            if (e.object == old.object)
                watch(old.object);
        }
    }
    m_tabWidget->removeTab(old.tabIndex);
    delete old.tester;
    m_testers.insert(name, makeEntry(object, name, old.tabIndex));
}

void Testers::onDestroyed(QObject* object)
{
    for (auto it = m_testers.begin(); it != m_testers.end(); ++it) {
        if (it.value().object != object)
            continue;
        const TesterEntry entry = it.value();
        m_tabWidget->removeTab(entry.tabIndex);
        delete entry.tester;
        m_testers.erase(it);
        // Removing a tab moves the later ones down by one.
        for (TesterEntry& e : m_testers) {
            if (e.tabIndex > entry.tabIndex)
                --e.tabIndex;
        }
        return;
    }
}
