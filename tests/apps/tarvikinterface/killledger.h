#pragma once

// What the kill tests check after each restart, read by the sqlite3 tool
// from base.dat: every stacked note booked once under a session, every
// session's payments and remains equal its notes, no zero-amount row left,
// and no row the gateway moved to 9 set back. The gateway's part is played
// here: rows done by the kiosk are moved on to 9.

#include <common/applicationpaths.h>
#include <common/paymentstate.h>

#include <QProcess>
#include <QSet>
#include <QtTest>

inline QString killBasePath()
{
    return ApplicationPaths::getInstance()->dbPath() + QStringLiteral("base.dat");
}

inline QString killSqlite(const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), killBasePath(), sql});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Notes booked into the stacker, corrections and transfers left out.
inline QString killInserts()
{
    return QStringLiteral("FROM noteOperations WHERE toBox=1 AND noid NOT IN (SELECT insertOpId FROM noteTransfer) "
                          "AND noid NOT IN (SELECT noId FROM noteOperationsCorrected)");
}

class KillLedger
{
public:
    // The notes booked must lie in [minNotes, maxNotes].
    void check(int round, int minNotes, int maxNotes)
    {
        const QString r = QStringLiteral("round %1: ").arg(round);
        QCOMPARE(killSqlite(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        const int booked = killSqlite("SELECT coalesce(sum(count), 0) " + killInserts()).toInt();
        QVERIFY2(booked >= minNotes && booked <= maxNotes,
                 qPrintable(r + QStringLiteral("%1 notes booked, expected %2..%3").arg(booked).arg(minNotes).arg(maxNotes)));
        QCOMPARE(killSqlite("SELECT count(*) " + killInserts() + " AND sesid NOT IN (SELECT sesid FROM session)"), QStringLiteral("0"));
        // Per session: what its payments took and what it left is what came in.
        const QString done = QStringLiteral("'%1','%2'").arg(PaymentState::getStateName(PaymentState::ServerOk),
                                                              PaymentState::getStateName(PaymentState::PsOk));
        const QString notes = QStringLiteral("(SELECT coalesce(sum(o.count * n.nominal), 0) FROM noteOperations o JOIN notes n "
                                             "ON n.noteid = o.noteId WHERE o.sesid = s.sesid AND o.toBox = 1)");
        const QString paid = "(SELECT coalesce(sum(amount + commission), 0) FROM payTransaction t WHERE t.sesid = s.sesid "
                             "AND t.state_id IN (" + done + "))";
        const QString mismatched = killSqlite(
            "SELECT s.sesid || ' ' || s.state || ' ' || s.remains || ' ' || " + paid + " || ' ' || " + notes
            + " FROM session s WHERE abs(" + notes + " - s.remains - " + paid + ") > 0.001 "
            "OR (s.state <> 'SClosed' AND EXISTS (SELECT 1 FROM noteOperations o WHERE o.sesid = s.sesid))");
        QVERIFY2(mismatched.isEmpty(), qPrintable(r + mismatched));
        const QString zero = PaymentState::getStateName(PaymentState::PsZeroAmount);
        QCOMPARE(killSqlite("SELECT count(*) FROM payTransaction WHERE onlyCheck='false' AND state_id='" + zero
                            + "' AND (amount <> 0 OR sesid IN (SELECT sesid FROM session WHERE state='SClosed'))"),
                 QStringLiteral("0"));
        const QString ok = PaymentState::getStateName(PaymentState::PsOk);
        QSet<QString> gone = m_paid;
        for (const QString& id : ids("SELECT ptId FROM payTransaction WHERE state_id='" + ok + "'"))
            gone.remove(id);
        QVERIFY2(gone.isEmpty(), qPrintable(r + "moved back from 9: " + QStringList(gone.values()).join(',')));
        // The gateway takes the completed payments on.
        const QString serverOk = PaymentState::getStateName(PaymentState::ServerOk);
        killSqlite("UPDATE payTransaction SET state_id='" + ok + "' WHERE state_id='" + serverOk + "'");
        for (const QString& id : ids("SELECT ptId FROM payTransaction WHERE state_id='" + ok + "'"))
            m_paid.insert(id);
    }
    int paid() const { return m_paid.size(); }

private:
    static QStringList ids(const QString& sql) { return killSqlite(sql).split('\n', Qt::SkipEmptyParts); }

    QSet<QString> m_paid;   // rows the "gateway" moved to 9
};
