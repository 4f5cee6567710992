#pragma once

#include <support/ptypair.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QScopedPointer>

// A receipt printer of the ESC/POS family (or one in Star mode) on the master
// side of a PtyPair. It records every byte the plug-in writes and answers the
// status and identity queries (DLE EOT n, GS I n, FS v; in Star mode EOT)
// with the bytes a test configured, or stays silent. Everything else is print
// data, kept in the record.
class EscPosSimulator
{
public:
    enum Dialect { EscPosDialect, StarDialect };

    explicit EscPosSimulator(Dialect dialect = EscPosDialect);
    ~EscPosSimulator();

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slavePath(); }
    PtyPair& pty() { return m_pty; }

    // The reply to a query such as 10 04 01; an empty reply is silence.
    void setReply(const QByteArray& query, const QByteArray& reply);
    // The next count such queries go unanswered, the later ones get their reply.
    void setSilentFor(const QByteArray& query, int count);
    // Every reply waits this long (a reply later than the plug-in's time-out).
    void setReplyDelay(int ms);
    // Unasked bytes, sent now.
    void inject(const QByteArray& bytes);
    // Every query is silent from now on (until setReply again).
    void silenceAll();
    // The printer vanishes (an unplugged cable) once it has received count
    // bytes in all, in the middle of whatever is being written.
    void hangUpAfter(int count);
    bool hasHungUp() const;

    // The roll ends after count lines: the printer feeds no further line,
    // drops the print data that follows and reports paper out (off line, its
    // paper-end sensors set) until paper is loaded again.
    void runOutOfPaperAfter(int count);
    void loadPaper();
    bool isOutOfPaper() const;

    // The print data as a TM-T88 lays it on the paper: one entry per line
    // fed, its printed characters (commands left out) and the width they
    // take in dots: 12 a character of font A, 9 of font B, times the width
    // factor of ESC ! or GS !. The 80 mm paper holds 512 dots a line; a wider
    // line wraps where its dots run out, whatever word stands there.
    struct PaperLine {
        QByteArray text;
        int dots = 0;
    };
    static constexpr int kPaperDots80mm = 512;
    QList<PaperLine> paperLines() const;

    // How many times the query came.
    int queryCount(const QByteArray& query) const;
    // Everything the plug-in wrote, queries included.
    QByteArray received() const;
    // Waits until the plug-in has written count bytes in all.
    bool waitForReceived(int count, int ms = 2000);
    void clearReceived();

private:
    QByteArray handle(QByteArray& pending);
    static QList<PaperLine> layOut(const QByteArray& data);
    // Under m_mutex.
    bool outOfPaper() const;

    Dialect m_dialect;
    PtyPair m_pty;
    QScopedPointer<PtyResponder> m_responder;
    mutable QMutex m_mutex;
    QHash<QByteArray, QByteArray> m_replies;
    QHash<QByteArray, int> m_silent;
    QHash<QByteArray, int> m_counts;
    int m_clearedAt = 0;
    int m_hangUpAfter = -1;
    bool m_hungUp = false;
    int m_paperLines = -1;      // lines the roll holds, -1: endless
    int m_paperFrom = 0;        // where in received() the roll starts
};
