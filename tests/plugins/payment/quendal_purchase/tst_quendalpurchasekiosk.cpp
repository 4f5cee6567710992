// The credit-token purchase in the kiosk's payment process with the real
// register and store, validex.plugin on its simulator: a note stacked, one
// over the maximum returned, the split buy booked as two payments, the
// tokens' states moved with sqlite3, one receipt per token.
#include "purchaserig.h"

#include <QtTest>

using namespace Purchase;

class TestQuendalPurchaseKiosk : public QObject
{
    Q_OBJECT

private slots:
    void splitBuyOnTheValidator()
    {
        PurchaseRig rig;
        QVERIFY(rig.ready());
        QVERIFY(rig.bringUp());
        QVERIFY(rig.begin());
        QVERIFY(rig.process->data().provider.isWaitForFinal(QString()));

        // 500 is taken; a second 500 would reach the maximum and comes back.
        QVERIFY(rig.feed(Note500));
        QVERIFY(rig.feed(Note500));
        QVERIFY(rig.feed(Note100));
        QCOMPARE(rig.sim.stackedLog(), (QList<double>{500, 100}));
        QCOMPARE(rig.sim.returnedLog(), (QList<double>{500}));
        QTRY_COMPARE(rig.reg->money(), 600.0);
        QTRY_COMPARE(rig.label("lAmount"), money(600));
        QVERIFY(!rig.tarvik()->findChild<QWidget*>("wTokens")->isHidden());
        const qint64 session = rig.reg->sessionId();
        QCOMPARE(rig.core.booked, 0);

        QTRY_VERIFY(rig.button("b2Token")->isEnabled());
        rig.button("b2Token")->click();
        QVERIFY(SignalWaiter::waitFor([&]() { return qobject_cast<FakeProgress*>(rig.current()); }, 10000));
        QCOMPARE(rig.value("SELECT group_concat(amount, ' ') FROM payTransaction WHERE sesid=?", {session}).toString(),
                 QStringLiteral("300.0 300.0"));
        QVERIFY(!rig.reg->isOpened());
        // The two stacked notes, each booked once; the returned one not at all.
        QCOMPARE(rig.booked(3, session), 2);
        QCOMPARE(rig.value("SELECT sum(o.count * n.nominal) FROM noteOperations o JOIN notes n ON n.noteid = o.noteId "
                           "WHERE o.sesid=?", {session}).toDouble(), 600.0);
        const qint64 first = rig.value("SELECT min(ptId) FROM payTransaction WHERE sesid=?", {session}).toLongLong();

        // The gateway: the first token paid with its PIN, the second refused.
        rig.moveState(first, "PsOk", "<parameters><parameter name=\"X.Print.Text.pin\">12345678901234567890</parameter>"
                                     "</parameters>");
        rig.moveState(first + 1, "PsPayError");
        auto* wait = qobject_cast<FakeProgress*>(rig.current());
        emit wait->timeChanged(290);
        QVERIFY(SignalWaiter::waitFor([&]() { return rig.receipts().size() == 2; }, 10000));
        const QStringList out = rig.receipts();
        QVERIFY2(out.at(0).contains("TOKEN " + money(300) + " tx=" + QString::number(first) + "||PIN 1234 5678 9012 3456 7890 |"),
                 qPrintable(out.at(0)));
        QVERIFY2(out.at(1).contains("|Transaction ID: " + QString::number(first + 1) + "|PIN |At this time payment can not be paid"),
                 qPrintable(out.at(1)));
        QCOMPARE(rig.booked(3, session), 2);
    }
};

QTEST_MAIN(TestQuendalPurchaseKiosk)
#include "tst_quendalpurchasekiosk.moc"
