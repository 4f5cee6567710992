#include "sqlstorefixture.h"

#include <QtTest>

class Test_cleanup : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_GUILESS_MAIN(Test_cleanup)
#include "tst_cleanup.moc"
