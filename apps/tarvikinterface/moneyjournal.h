#pragma once

#include <common/banknotecountlist.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The kiosk's one journal of money and note movements: a file of JSON
// objects, one a line, each with a sequence number ("seq") and a kind. An
// entry is appended and synced to disk before anything acts on it, so that
// the next start after a kill knows what was under way. Settled entries go
// by a rewrite of the whole file (a temporary file renamed over it); the
// sequence numbers keep growing across rewrites.
class MoneyJournal
{
public:
    static const char* const FileName;   // "payregister.journal", in the database folder

    // Kinds of the payment register's entries.
    static const char* const KindOpen;          // the register opened
    static const char* const KindSessionRow;    // "session": its row id
    static const char* const KindStacked;       // "cassette", "notes": a device stacked notes
    static const char* const KindNote;          // "notes": money no stacked entry covers
    static const char* const KindPayment;       // "provider", "fields", "time", "demo": a payment began
    static const char* const KindPaymentRow;    // "payment" (its seq), "transaction"
    static const char* const KindComplete;      // "payment", "amount", "toPay", "commission", "keepMoney"
    static const char* const KindCancel;        // "payment"
    static const char* const KindClose;         // "remains"
    // "session", "amount", "plan" ([{"cassette", "notes"}]), "lastOp": a
    // dispense under way; it goes once the device reported its end.
    static const char* const KindDispense;
    // "session", "amount", "plan", "time": a dispense a restart cut short,
    // booked as planned, until the collector registers the next encashment.
    static const char* const KindDispenseUnconfirmed;
    // Keeps the last sequence number when every entry before it was settled.
    static const char* const KindMark;

    // The journal of the installation (ApplicationPaths::dbPath()).
    static QString defaultPath();

    explicit MoneyJournal(const QString& path = defaultPath());

    QString path() const { return m_path; }

    // Reads the file. A line that does not parse (a torn last line) is
    // skipped and named in problems; the file is then written again without
    // it, so that the next append starts on a line of its own.
    void load(QStringList* problems = nullptr);

    // Appends the entry with the next sequence number; that number, or 0 when
    // the entry could not be written to disk.
    qint64 append(QJsonObject entry);
    // The number the next append gives.
    qint64 nextSeq() const { return m_lastSeq + 1; }

    QList<QJsonObject> entries() const { return m_entries; }
    // Drops the entries of these numbers by a rewrite; false when the file
    // could not be replaced (the entries then stay).
    bool remove(const QSet<qint64>& seqs);

    QString lastError() const { return m_error; }

    static QJsonArray notesToJson(const BanknoteCountList& notes);
    static BanknoteCountList notesFromJson(const QJsonValue& value);

private:
    bool rewrite(const QList<QJsonObject>& entries);

    QString m_path;
    QList<QJsonObject> m_entries;
    qint64 m_lastSeq = 0;
    QString m_error;
};
