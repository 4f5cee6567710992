#include "sqlstorefixture.h"

#include <QtTest>

class Test_devicestates : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_GUILESS_MAIN(Test_devicestates)
#include "tst_devicestates.moc"
