#include "sqlstorefixture.h"

#include <QtTest>

class Test_onetimefixes : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_GUILESS_MAIN(Test_onetimefixes)
#include "tst_onetimefixes.moc"
