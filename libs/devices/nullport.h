#pragma once

#include <devices/abstractportcontroller.h>

// The port of a device without hardware: opens under any name, swallows what
// is written and never answers.
class NullPort : public AbstractPortController
{
    Q_OBJECT

public:
    explicit NullPort(QObject* parent = nullptr);

    bool open(const QString& portName) override;
    void close() override;
    bool isOpen() const override;
    QString portName() const override;

protected:
    bool writeData(const QByteArray& data) override;
    QByteArray readData(int ms, int maxCount) override;

private:
    bool m_open = false;
    QString m_name;
};
