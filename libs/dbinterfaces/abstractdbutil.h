#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtPlugin>

// Connections of the five database files, generic SQL and clean-up.
class AbstractDbUtil
{
public:
    // The payment store's connection, and how often every program that holds
    // it asks it for a write that changes nothing (canWrite).
    static constexpr const char* PaymentStore = "base.dat";
    static constexpr int StoreLookMs = 10000;

    virtual ~AbstractDbUtil() {}

    // "Ok" or the driver's error text; rows get one "<row name=\"value\" ... />"
    // line per record, values escaped for XML.
    virtual QString selectQuery(const QString& sql, QString& rows, const QString& connection) = 0;
    virtual QString execQuery(const QString& sql, const QString& connection) = 0;
    virtual int deleteQuery(const QString& table, const QString& connection, const QString& where) = 0;
    // 1 when all five files are open (the one-time fixes have then run), else 0.
    virtual int connectDb(const QString& dbPath) = 0;
    virtual bool checkConnection(const QString& connection) = 0;
    virtual int disconnectDb() = 0;
    virtual QStringList getTables(const QString& connection) = 0;
    virtual void compressDB(const QString& filePath) = 0;
    virtual void compressAllDB(const QString& dbPath) = 0;
    virtual void clearOldData() = 0;
    virtual bool clearCommands(const QList<int>& keepTypes) = 0;
    virtual int tableExists(const QString& table, const QString& connection) = 0;
    virtual int tableSqlContains(const QString& table, const QString& text, const QString& connection) = 0;
    virtual int execBaseQuery(const QString& sql) = 0;
    virtual int columnExists(const QString& table, const QString& column) = 0;
    // How long a statement on the connection waits for a locked file before
    // it fails; false when it could not be set (a store without it).
    virtual bool setBusyTimeout(const QString& connection, int ms)
    {
        Q_UNUSED(connection) Q_UNUSED(ms) return false;
    }
    // Whether the connection's file takes a write now (not full, locked or
    // read-only); the probe changes nothing. A connection that refuses as
    // read-only is opened again, so that it takes writes once its file does.
    // True for a store without it.
    virtual bool canWrite(const QString& connection)
    {
        Q_UNUSED(connection) return true;
    }
};

#define AbstractDbUtil_iid "com.tarvik.AbstractDbUtil"
Q_DECLARE_INTERFACE(AbstractDbUtil, AbstractDbUtil_iid)
