#pragma once

#include <devices/printercomport.h>

#include <QScopedPointer>

class ParallelPort;

// A printer port that is serial or parallel, by the name it is opened with:
// "LPT1".."LPT9" (the first, second ... parallel port), "parport0" or
// "/dev/parport0" open a parallel port (IEEE 1284 compatibility mode for
// writing, nibble mode for the printer's answers), any other name a serial
// port.
class PrinterComboPort : public PrinterComPort
{
    Q_OBJECT

public:
    explicit PrinterComboPort(QObject* parent = nullptr);
    ~PrinterComboPort() override;

    bool open(const QString& portName) override;
    void close() override;
    bool isOpen() const override;
    QString portName() const override;

    static bool isParallelName(const QString& portName);
    bool isParallel() const { return m_parallel != nullptr; }

protected:
    bool writeData(const QByteArray& data) override;
    QByteArray readData(int ms, int maxCount) override;

private:
    QScopedPointer<ParallelPort> m_parallel;
};
