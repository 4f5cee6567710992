#pragma once

#include <serialline/abstractserialline.h>

// The serial line of the fiscal registers: a frame is written whole and
// pushed out before the call returns, and a read hands back what arrived
// within the time-out.
class WWSerialKKM : public AbstractSerialLine
{
    Q_OBJECT

public:
    explicit WWSerialKKM(QObject* parent = nullptr);

    qint64 write(const QByteArray& frame) override;

    // The register's answer: what arrived within ms (see readWithin).
    QByteArray readAnswer(int ms, int maxCount = 0);

    void setTimeout(int ms) { m_timeout = ms; }
    int timeout() const { return m_timeout; }
    // readAnswer with the line's own time-out.
    QByteArray readAnswer() { return readAnswer(m_timeout); }

private:
    int m_timeout = 1000;
};
