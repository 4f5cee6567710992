#pragma once

#include <devices/abstractportcontroller.h>

#include <serialline/abstractserialline.h>
#include <serialline/wwserialenum.h>

#include <QList>

// A serial port. The first setting is the one open() uses; further variants
// are tried by AbstractDevice::tryConnect().
class ComPortController : public AbstractPortController
{
    Q_OBJECT

public:
    // 9600 baud, 8 data bits, no parity, one stop bit, no flow control.
    explicit ComPortController(QObject* parent = nullptr);
    explicit ComPortController(const wwserialEnum::PortSetting& setting, QObject* parent = nullptr);
    // Works on the given line (not owned); null: a line of its own.
    explicit ComPortController(AbstractSerialLine* line, const wwserialEnum::PortSetting& setting = {},
                               QObject* parent = nullptr);
    ~ComPortController() override;

    bool open(const QString& portName) override;
    void close() override;
    bool isOpen() const override;
    QString portName() const override;

    void addSettingVariant(const wwserialEnum::PortSetting& setting);
    QList<wwserialEnum::PortSetting> settingVariants() const { return m_variants; }
    int settingVariantCount() const override { return m_variants.size(); }
    // Takes effect at the next open(); reopens an open port.
    bool useSettingVariant(int index) override;
    wwserialEnum::PortSetting currentSetting() const { return m_variants.value(m_current); }
    // Changes the speed of the current setting (0 or less: no change); takes
    // effect at the next open().
    void setBaudRate(int baud);

    // The line, for drivers that speak to it directly. Exchanges on it are
    // not serialised by this controller.
    AbstractSerialLine* serialLine() const { return m_line; }

    // Pause after which an answer counts as complete; 0: every read waits its
    // whole time-out.
    void setQuietGap(int ms) { m_quietGap = ms; }

protected:
    bool writeData(const QByteArray& data) override;
    QByteArray readData(int ms, int maxCount) override;

private:
    AbstractSerialLine* m_line = nullptr;
    bool m_ownLine = false;
    QList<wwserialEnum::PortSetting> m_variants;
    int m_current = 0;
    QString m_portName;
    int m_quietGap = AbstractSerialLine::kQuietGapMs;
};
