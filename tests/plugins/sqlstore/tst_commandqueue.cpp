#include "sqlstorefixture.h"

#include <QtTest>

class Test_commandqueue : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_GUILESS_MAIN(Test_commandqueue)
#include "tst_commandqueue.moc"
