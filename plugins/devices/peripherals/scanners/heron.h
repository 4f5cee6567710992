#pragma once

#include <common/pluginsinterface.h>
#include <devices/abstractbarscanner.h>

#include <QByteArray>
#include <QString>

#include <atomic>

// A serial scanner with a framed command protocol. IsItYou() reads its
// configuration (terminator, prefix, suffix, identifier symbols, pack mode)
// once, and the read loop strips everything but the code.
class HeronScanner : public AbstractBarScanner, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "heron.json")
    Q_INTERFACES(PluginsInterface AbstractDevice)

public:
    Q_INVOKABLE HeronScanner();
    ~HeronScanner() override;

    void run() override;
    void enable() override;
    void disable() override;
    int pluginType() override { return PluginsInterface::BarScanner; }
    QString model() override;
    QString romVersion() override { return QString(); }
    bool IsItYou() override;

private:
    enum Judgement { Incomplete, Bad, Good };
    enum Extraction { NothingYet, Failure, Code };

    // 7E 00 <length> 33 <command> <check>
    static QByteArray frame(const QByteArray& command);
    static Judgement judge(const QByteArray& answer, QByteArray* data);
    QByteArray query(const QByteArray& command);
    QByteArray readAnswer();
    bool probe();
    void queryDeviceId();
    void queryPackMode();
    void queryPrefixSuffix();
    void queryTerminator();
    void queryAim();
    void queryCodeId();
    // The code at the front of m_buffer; *used: the bytes it took.
    Extraction extract(QString* code, int* used) const;
    bool readCode();
    void setAnswering(bool answering);
    // The rest between two rounds of the loop.
    void pause();

    bool m_pack = false;
    QString m_deviceId;
    QByteArray m_terminator;
    QByteArray m_suffix;
    QByteArray m_prefix;
    int m_aim = 0;
    int m_codeId = 0;
    std::atomic<bool> m_enabled{false};
    bool m_answering = false;
    QString m_lastCode;
    // Input the probe or a code left over, examined before the next read.
    QByteArray m_buffer;
};
