#include "sqlstorefixture.h"

#include <QtTest>

class Test_sharedfiles : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_GUILESS_MAIN(Test_sharedfiles)
#include "tst_sharedfiles.moc"
