#include "heron.h"

#include <common/logtext.h>
#include <devices/comportcontroller.h>

#include <QElapsedTimer>

namespace {

const int kReadMs = 500;
const int kAnswerReads = 9;
const int kCodeAttempts = 10;
const int kIdleMs = 100;
const char kProbe = '?';
const char kProbeAnswer = '!';

// Bytes as text: up to the first zero byte, read as ASCII.
QString text(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

quint8 byteAt(const QByteArray& bytes, int i)
{
    return quint8(bytes.at(i));
}

} // namespace

HeronScanner::HeronScanner()
{
    setPort(new ComPortController(wwserialEnum::PortSetting{9600, 8, 0, 1, 0}));
    connect(port(), &AbstractPortController::logMessage, this, &HeronScanner::toLogDebug, Qt::DirectConnection);
}

HeronScanner::~HeronScanner()
{
    // The loop reads the port: stop it before the port goes.
    cleanupDevice();
    stopDevice();
}

void HeronScanner::enable()
{
    m_enabled = true;
    emit toLog(QStringLiteral("Device enabled"));
}

void HeronScanner::disable()
{
    m_enabled = false;
    emit toLog(QStringLiteral("Device disabled"));
}

QString HeronScanner::model()
{
    return QStringLiteral("Heron_") + m_deviceId;
}

QByteArray HeronScanner::frame(const QByteArray& command)
{
    const int length = command.size() + 1;
    QByteArray f;
    f.append(char(0x7E)).append(char(0x00)).append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
    f.append(char(0x33)).append(command);
    quint8 check = 0xFF;
    for (int i = 1; i < f.size(); ++i)
        check ^= byteAt(f, i);
    f.append(char(check));
    return f;
}

HeronScanner::Judgement HeronScanner::judge(const QByteArray& answer, QByteArray* data)
{
    if (answer.isEmpty())
        return Incomplete;
    if (byteAt(answer, 0) != 0x02)
        return Bad;
    if (answer.size() < 4)
        return Incomplete;
    const int length = (byteAt(answer, 2) << 8) | byteAt(answer, 3);
    if (answer.size() < length + 5)
        return Incomplete;
    quint8 check = 0xFF;
    for (int i = 1; i < answer.size() - 1; ++i)
        check ^= byteAt(answer, i);
    if (byteAt(answer, answer.size() - 1) != check)
        return Bad;
    if (data)
        *data = answer.mid(5, length - 1);
    return Good;
}

QByteArray HeronScanner::readAnswer()
{
    QByteArray buffer;
    for (int i = 0; i < kAnswerReads; ++i) {
        const QByteArray in = port()->read(kReadMs);
        if (in.isEmpty())
            return buffer;
        buffer += in;
        QByteArray data;
        switch (judge(buffer, &data)) {
        case Bad: return QByteArray();
        case Good: return data;
        case Incomplete: break;
        }
    }
    return QByteArray();
}

QByteArray HeronScanner::query(const QByteArray& command)
{
    AbstractPortController::ExchangeLocker exchange(port());
    port()->write(frame(command));
    return readAnswer();
}

bool HeronScanner::probe()
{
    AbstractPortController::ExchangeLocker exchange(port());
    port()->write(QByteArray(1, kProbe));
    QByteArray in = port()->read(kReadMs);
    const bool answered = !in.isEmpty() && in.at(0) == kProbeAnswer;
    if (answered)
        in.remove(0, 1);
    // A code that came while the probe waited belongs to the code reader.
    m_buffer += in;
    return answered;
}

void HeronScanner::queryDeviceId()
{
    m_deviceId.clear();
    const QByteArray data = query("H030");
    if (data.size() > 4) {
        bool ok = false;
        const int n = data.mid(2, 2).toInt(&ok);
        if (ok && n == data.size() - 4)
            m_deviceId = text(data.right(n));
    }
    emit toLog(QStringLiteral("Device id: %1").arg(m_deviceId));
}

void HeronScanner::queryPackMode()
{
    m_pack = false;
    const QByteArray data = query("F00");
    if (data.size() > 3)
        m_pack = data.at(3) == '1';
    emit toLog(QStringLiteral("pack enabled %1").arg(m_pack ? 1 : 0));
}

void HeronScanner::queryPrefixSuffix()
{
    m_prefix.clear();
    m_suffix.clear();
    const QByteArray data = query("7");
    if (data.size() > 4) {
        const int n = byteAt(data, 1);
        if (byteAt(data, 0) == 0x01 && n > 0)
            m_prefix = text(data.mid(2, n)).toLatin1();
        const int k = m_prefix.size();
        if (data.size() > 3 + k) {
            const int m = byteAt(data, 3 + k);
            if (byteAt(data, 2 + k) == 0x01 && m > 0)
                m_suffix = text(data.mid(4 + k, m)).toLatin1();
        }
    }
    emit toLog(QStringLiteral("Prefix: %1 Suffix: %2").arg(QString::fromLatin1(m_prefix), QString::fromLatin1(m_suffix)));
}

void HeronScanner::queryTerminator()
{
    m_terminator.clear();
    const QByteArray data = query("@");
    if (data.size() > 2 && byteAt(data, 0) == 0x01 && byteAt(data, 1) == data.size() - 2)
        m_terminator = text(data.mid(2)).toLatin1();
    emit toLog(QStringLiteral("Terminal symbols: %1 (%2)")
                   .arg(QString::fromLatin1(m_terminator), QString::fromLatin1(m_terminator.toHex())));
}

void HeronScanner::queryAim()
{
    m_aim = 0;
    const QByteArray data = query("9");
    if (!data.isEmpty() && data.at(0) >= '1' && data.at(0) <= '3')
        m_aim = data.at(0) - '0';
    emit toLog(QStringLiteral("AIM symbols count: %1").arg(m_aim));
}

void HeronScanner::queryCodeId()
{
    m_codeId = 0;
    const QByteArray data = query("833");
    if (data.size() > 3 && byteAt(data, 0) == 0x01)
        m_codeId = 1;
    emit toLog(QStringLiteral("CodeId symbols count: %1").arg(m_codeId));
}

bool HeronScanner::IsItYou()
{
    m_buffer.clear();
    const bool answered = probe();
    m_buffer.clear();
    if (!answered)
        return false;
    if (!m_deviceId.isEmpty())
        return true;
    queryDeviceId();
    if (m_deviceId.isEmpty())
        return false;
    queryPackMode();
    queryPrefixSuffix();
    queryTerminator();
    queryAim();
    queryCodeId();
    return true;
}

HeronScanner::Extraction HeronScanner::extract(QString* code, int* used) const
{
    QByteArray raw = m_buffer;
    *used = m_buffer.size();
    if (!m_terminator.isEmpty()) {
        const int at = m_buffer.indexOf(m_terminator);
        if (at < 0)
            return NothingYet;
        if (at == 0) {
            *used = m_terminator.size();
            return Failure;
        }
        raw = m_buffer.left(at);
        *used = at + m_terminator.size();
    }
    if (m_pack) {
        QByteArray data;
        if (judge(raw, &data) != Good)
            return Failure;
        raw = data;
    }
    const int front = m_prefix.size() + m_aim + m_codeId;
    const int back = m_suffix.size();
    if (raw.size() <= front + back)
        return Failure;
    *code = text(raw.mid(front, raw.size() - front - back));
    return code->isEmpty() ? NothingYet : Code;
}

bool HeronScanner::readCode()
{
    int attempts = kCodeAttempts;
    bool delivered = false;
    // Bytes the probe or the last code left are examined before reading.
    bool examine = !m_buffer.isEmpty();
    for (;;) {
        if (--attempts <= 0)
            break;
        if (!examine) {
            const QByteArray in = port()->read(kReadMs);
            if (in.isEmpty())
                break;
            m_buffer += in;
        }
        examine = false;
        emit toLog(LogText::head(QString::fromLatin1(m_buffer)));
        emit toLog(LogText::hexHead(m_buffer, LogText::HeadBytes, ' '));
        QString code;
        int used = 0;
        const Extraction result = extract(&code, &used);
        if (result == NothingYet)
            continue;
        if (result == Failure) {
            m_buffer.remove(0, used);
            examine = !m_buffer.isEmpty() && !m_terminator.isEmpty();
            if (!examine)
                break;
            continue;
        }
        m_lastCode = code;
        emit scannedString(code);
        delivered = true;
        m_buffer.remove(0, used);
        if (m_terminator.isEmpty() || m_buffer.isEmpty())
            return true;
        // A second code of the same read: look at it now, not after the next read.
        attempts = kCodeAttempts;
        examine = true;
    }
    m_buffer.clear();
    return delivered;
}

void HeronScanner::setAnswering(bool answering)
{
    if (answering == m_answering)
        return;
    m_answering = answering;
    emit toLog(answering ? QStringLiteral("State ready") : QStringLiteral("State no response"));
}

void HeronScanner::pause()
{
    // A code that came with the probe's answer is read at once.
    if (!m_buffer.isEmpty())
        return;
    // The pause listens: a code scanned now ends it, and an idle scanner
    // is still probed at the same pace.
    QElapsedTimer paused;
    paused.start();
    m_buffer += port()->read(kIdleMs);
    // A closed port answers at once: the loop must not spin.
    const qint64 left = kIdleMs - paused.elapsed();
    if (m_buffer.isEmpty() && left > 0)
        msleep(left);
}

void HeronScanner::run()
{
    while (!isInterruptionRequested()) {
        if (!m_enabled) {
            msleep(kIdleMs);
            continue;
        }
        bool ok = readCode();
        if (!ok && !isInterruptionRequested())
            ok = probe();
        setAnswering(ok);
        pause();
    }
}
