#pragma once

#include <support/tempapproot.h>

#include <common/ccmsgtype.h>

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class AbstractDbUtil;

// A temp application root with the five current databases and the database
// plug-in loaded as the programs load it. Log lines of the plug-in are kept.
class SqlStoreFixture : public QObject
{
    Q_OBJECT

public:
    SqlStoreFixture();
    ~SqlStoreFixture() override;

    bool createDatabases();
    QObject* load();
    int connectDb();
    QObject* root() const { return m_root; }
    AbstractDbUtil* util() const;
    QString dbPath() const;

    // SQL on a database file through a connection of the test's own.
    bool exec(const QString& file, const QString& sql);
    QVariant scalar(const QString& file, const QString& sql);
    QList<QVariantList> rows(const QString& file, const QString& sql);

    QList<QPair<QString, int> > logs;
    bool logged(const QString& text) const;
    bool loggedStartingWith(const QString& prefix) const;

public slots:
    void onLog(const QString& text, CcMsgType type);

private:
    QString testConnection(const QString& file);

    TempAppRoot m_root_dir;
    QString m_name;
    QPointer<QObject> m_root;
    QStringList m_connections;
};
