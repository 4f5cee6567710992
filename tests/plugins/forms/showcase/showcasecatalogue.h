#pragma once

// The demo's sample catalogue as `dbsetup --sample-catalogue` writes it into
// the test's application root (databases, logos), read back through the
// kiosk's database plug-in. Header only; the test's root must exist first.

#include <common/applicationpaths.h>
#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>

#include <QPluginLoader>
#include <QProcess>

class ShowcaseCatalogue
{
public:
    ~ShowcaseCatalogue()
    {
        if (auto* util = dynamic_cast<AbstractDbUtil*>(m_store))
            util->disconnectDb();
        delete m_store;
    }

    // Writes the catalogue and opens the store; false with the reason in error().
    bool open()
    {
        QProcess setup;
        setup.setProcessChannelMode(QProcess::MergedChannels);
        setup.start(qEnvironmentVariable("TARVIK_BIN") + QStringLiteral("/dbsetup"),
                    {QStringLiteral("--sample-catalogue")});
        if (!setup.waitForFinished(60000) || setup.exitCode() != 0) {
            m_error = QStringLiteral("dbsetup: ") + QString::fromUtf8(setup.readAll());
            return false;
        }
        QPluginLoader loader(ApplicationPaths::getInstance()->pluginPath() + QStringLiteral("sqlstore.plugin.so"));
        m_store = loader.instance();
        auto* util = dynamic_cast<AbstractDbUtil*>(m_store);
        if (!util || util->connectDb(ApplicationPaths::getInstance()->dbPath()) != 1) {
            m_error = QStringLiteral("sqlstore: ") + loader.errorString();
            return false;
        }
        return pay() != nullptr;
    }

    AbstractDbPay* pay() const { return dynamic_cast<AbstractDbPay*>(m_store); }
    QString error() const { return m_error; }

private:
    QObject* m_store = nullptr;
    QString m_error;
};
