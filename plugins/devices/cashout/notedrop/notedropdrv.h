#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class AbstractSerialLine;

// The link to an LCDM dispenser: frames, the ACK/NAK handshake, reply checks
// and the dispenser's error and sensor codes. One exchange at a time holds
// the line; the device thread's status poll skips a pass while another
// thread's command is on the line.
class NotedropDrv : public QObject
{
    Q_OBJECT

public:
    enum Model { NoModel = 0, Lcdm1000 = 1, Lcdm2000 = 2, Lcdm4000 = 3 };

    enum Code : char {
        Version = 0x47,
        Status = 0x46,
        Purge = 0x44,
        TestUpper = 0x76,
        TestLower = 0x77,
        Dispense1000 = 0x45,
        Dispense2000 = 0x56
    };

    static constexpr char SOH = 0x01;
    static constexpr char EOT = 0x04;
    static constexpr char STX = 0x02;
    static constexpr char ETX = 0x03;
    static constexpr char ACK = 0x06;
    static constexpr char NAK = 0x15;
    static constexpr char ID = 0x50;

    struct ErrorEntry {
        int number;
        QString text;
        bool lcdm2000Only;
    };

    struct Sensors {
        bool sensorError = false;
        bool upperLow = false;
        bool lowerLow = false;
        bool upperOut = false;
        bool lowerOut = false;
        bool rejectOut = false;
    };

    // --- the wire, as pure functions --------------------------------------
    static quint8 xorOf(const QByteArray& bytes);
    static QByteArray buildFrame(char code, const QByteArray& data = QByteArray());
    // The frame without SOH, ID, STX and the ETX and BCC: starts with the code.
    static QByteArray replyData(const QByteArray& frame);
    // The first frame of a buffer that holds a copy sent again after it
    // (with or without a NAK between).
    static QByteArray cutRepeatedFrame(const QByteArray& buffer);
    static bool bccGood(const QByteArray& frame);
    // Length of the first complete, well-checked frame at the start of the
    // buffer whose data holds at least minData bytes; 0 while none is there.
    static int completeFrameLength(const QByteArray& buffer, int minData);
    // Reply bytes (code included) that the command's reply must hold.
    static int replyLength(char code);
    // The reply echoes its command and holds every byte the command reads.
    static bool replyFits(char code, const QByteArray& data);
    // What is wrong with a reply frame to the command, for the log; empty
    // when the frame is a good reply.
    static QString replyFault(char code, const QByteArray& frame);
    // Commands that move notes: sent again only after a NAK.
    static bool movesNotes(char code);
    static QByteArray encodeCount(int count);
    static int decodeCount(const QByteArray& data, int offset);
    static ErrorEntry decodeError(uchar code);
    static Sensors decodeSensors(int model, uchar s1, uchar s2);
    static QString nameOfModel(int model);
    static int cassettesOfModel(int model);
    static int modelOfLetter(char letter);
    static QString romTextOf(const QByteArray& versionReply);

    explicit NotedropDrv(QObject* parent = nullptr);

    void setSerialLine(AbstractSerialLine* line) { m_line = line; }
    void setTimeScale(double scale) { m_scale = scale; }

    QString modelName() const;
    int modelCassetteCount() const;
    int model() const { return m_model; }
    int errorCode() const;
    QString errorText() const;
    int maxPackSize() const { return 20; }
    bool resetOpenFlags();
    bool openFlag(int index) const;
    int openFlagCount() const;

    void cmd_version(QString& model, QString& romVersion);
    QByteArray execCommand(const QByteArray& command);
    bool cmd_status();
    bool cmd_purge();
    bool cmd_test_dispense(int cassette, int& rejected);
    bool cmd_dispense(QList<int> counts, QList<int>& exited, QList<int>& rejected, QList<int>& taken);
    bool cmd_dispenseLCMD1000(QList<int> counts, QList<int>& exited, QList<int>& rejected, QList<int>& taken);
    bool cmd_dispenseLCMD2000(QList<int> counts, QList<int>& exited, QList<int>& rejected, QList<int>& taken);
    bool setError(uchar code, bool notify);

    // The last dispense command went out but no intact reply came: notes may
    // have left without being counted.
    bool lastPackUnconfirmed() const { return m_unconfirmed; }

signals:
    void msg(QString text);
    void sendCMD(QString text);
    void replyCMD(QString text);
    void errorChanged();
    void cassetteOpen(int cassette, bool isOpen);
    void rejectorOpen(bool isOpen);

private:
    enum SendResult { NotSent, Acked, Unconfirmed };
    // firstByte: a byte read in place of the ACK that may start the reply.
    // timedOut: copies that went unanswered within the ACK wait.
    SendResult sendCommand(const QByteArray& command, int ackWaitMs, QByteArray& frame, QByteArray& firstBytes,
                           int& timedOut);
    // rest: what came after the good reply frame.
    QByteArray readReply(char code, int waitMs, QByteArray firstBytes, QByteArray& raw, QByteArray& rest);
    // Takes up to that many late answers (ACK and reply) of copies of a
    // command off the line, acknowledging each reply; stops when the line
    // stays quiet for an ACK wait.
    void takeLateAnswers(char code, int copies, int ackWaitMs, QByteArray buffer);
    QByteArray exchange(const QByteArray& command, int ackWaitMs, int replyWaitMs, bool* sent = nullptr);
    int wait(int ms) const;
    // Sets the flag; true when it changed.
    bool setOpenFlag(int index, bool value);

    AbstractSerialLine* m_line = nullptr;
    QMutex m_mutex;              // one exchange on the line
    mutable QMutex m_errorLock;  // error number, text, open flags
    std::atomic<bool> m_busy{false};
    std::atomic<int> m_model{NoModel};
    std::atomic<double> m_scale{1.0};
    std::atomic<bool> m_unconfirmed{false};
    QString m_romText;
    int m_errorCode = 0;
    QString m_errorText;
    QList<bool> m_openFlags;
    QByteArray m_lastFrame;
    QByteArray m_lastReply;
};
