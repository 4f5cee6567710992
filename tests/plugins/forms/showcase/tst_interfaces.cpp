// What the showcase's screens rely on in the outside interface library: each
// base's signals by signature on its meta-object, its operations by name.
#include <interface/abstractforms.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpaymenttext.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>

#include <QtTest>

Q_DECLARE_METATYPE(const QMetaObject*)

namespace {
template <class... Members>
void members(Members...)
{
}
}

class TestInterfaces : public QObject
{
    Q_OBJECT
private slots:
    void signalsBySignature_data();
    void signalsBySignature();
    void operations();
};

void TestInterfaces::signalsBySignature_data()
{
    QTest::addColumn<const QMetaObject*>("meta");
    QTest::addColumn<QStringList>("signatures");
    const QStringList select{"providerSelected(QString,bool,bool)", "groupSelected(qint32)", "paymentInfoClicked()",
                             "terminalInfoClicked()", "searchProviderClicked()", "resetFormTimeout(qint32)"};
    const QStringList steps{"backClicked()", "nextClicked()", "toMainMenuClicked()", "resetFormTimeout(qint32)"};
    QTest::newRow("select") << &AbstractWgtSelect::staticMetaObject << select;
    QTest::newRow("group") << &AbstractWgtProviderGroup::staticMetaObject
                           << QStringList{"providerSelected(QString,bool,bool)", "resetFormTimeout(qint32)",
                                          "searchProviderClicked()", "groupSelected2(qint32,qint32,qint32)",
                                          "backClicked()", "backToMainClicked()"};
    QTest::newRow("text") << &AbstractWgtPaymentText::staticMetaObject
                          << QStringList{"paymentFieldChanged(Field)", "backClicked()", "nextClicked()",
                                         "resetFormTimeout(qint32)"};
    QTest::newRow("number") << &AbstractWgtPaymentNumber::staticMetaObject << QStringList{"needGoToAdmin(QString)"};
    QTest::newRow("buttons") << &AbstractWgtPaymentButtons::staticMetaObject
                             << QStringList{"paymentFieldChanged(Field)", "backClicked()", "nextClicked()"};
    QTest::newRow("postcheck") << &AbstractWgtPostCheck::staticMetaObject << steps;
    QTest::newRow("offer") << &AbstractWgtOffer::staticMetaObject << steps;
    QTest::newRow("tarvik") << &AbstractWgtTarvik::staticMetaObject
                            << QStringList{"backClicked()", "nextClicked()", "testBill()", "resetFormTimeout(qint32)"};
    QTest::newRow("change") << &AbstractWgtChangeProvider::staticMetaObject
                            << QStringList{"backClicked()", "leaveClicked()", "changeClicked()"};
    QTest::newRow("question") << &AbstractWgtQuestion::staticMetaObject << QStringList{"noClicked()", "yesClicked()"};
    QTest::newRow("progress") << &AbstractWgtProgress::staticMetaObject
                              << QStringList{"cancelClicked()", "timeChanged(int)", "timeout()"};
    QTest::newRow("complete") << &AbstractWgtComplete::staticMetaObject << QStringList{"backToMainClicked()"};
    QTest::newRow("search") << &AbstractProviderSearchForm::staticMetaObject
                            << QStringList{"providerSelected(QString,bool,bool)", "backClicked()",
                                           "backToMainClicked()", "resetFormTimeout(qint32)"};
    QTest::newRow("keyboard") << &AbstractKeyboard::staticMetaObject
                              << QStringList{"keyboardKeyClicked(QString)",
                                             "actionButtonClicked(AbstractKeyboard::ActionButtonType)", "userActive()",
                                             "cancelClicked()", "clearClicked()"};
}

void TestInterfaces::signalsBySignature()
{
    QFETCH(const QMetaObject*, meta);
    QFETCH(QStringList, signatures);
    for (const QString& s : signatures) {
        const QByteArray normal = QMetaObject::normalizedSignature(s.toLatin1().constData());
        QVERIFY2(meta->indexOfSignal(normal.constData()) >= 0, (meta->className() + QByteArray(" ") + normal).data());
    }
}

// Operations that are slots are found on the meta-object; the others must
// at least exist under their names (this compiles only when they do).
void TestInterfaces::operations()
{
    const struct { const QMetaObject* meta; const char* slot; } slots_[] = {
        {&AbstractForms::staticMetaObject, "init()"},
        {&AbstractForms::staticMetaObject, "hideAllWithExcept(QWidget*)"},
        {&AbstractForms::staticMetaObject, "setAndShowCentralWidget(QWidget*)"},
        {&AbstractForms::staticMetaObject, "showWidgetFullScreen(QWidget*)"},
        {&AbstractForms::staticMetaObject, "setSkin(QString)"},
        {&AbstractForms::staticMetaObject, "updateTranslation()"},
        {&AbstractForms::staticMetaObject, "getCurrentWidget()"},
        {&AbstractWgtPaymentButtons::staticMetaObject, "refreshPage()"},
        {&AbstractWgtPaymentButtons::staticMetaObject, "onSelectValue(int)"},
        {&AbstractWgtPaymentButtons::staticMetaObject, "onNextPage()"},
        {&AbstractWgtPaymentButtons::staticMetaObject, "onPrevPage()"},
        {&AbstractWgtProviderGroup::staticMetaObject, "onNextPage()"},
        {&AbstractWgtProviderGroup::staticMetaObject, "onPrevPage()"},
        {&AbstractWgtProviderGroup::staticMetaObject, "onMainMenu()"}};
    for (const auto& s : slots_) {
        const QByteArray normal = QMetaObject::normalizedSignature(s.slot);
        QVERIFY2(s.meta->indexOfMethod(normal.constData()) >= 0, (s.meta->className() + QByteArray(" ") + normal).data());
    }
    members(
        &AbstractForms::addWidget,
        &AbstractForms::removeWidget,
        &AbstractWgtSelect::setMapping,
        &AbstractWgtSelect::onNextPageClick,
        &AbstractWgtSelect::onPrevPageClick,
        &AbstractWgtProviderGroup::setMapping,
        &AbstractWgtPaymentText::setPaymentField,
        &AbstractWgtPaymentText::onNextClick,
        &AbstractWgtPaymentText::onFieldChanged,
        &AbstractWgtPaymentNumber::setAdminNumber,
        &AbstractWgtPaymentNumber::onAdminButtonClick,
        &AbstractWgtPaymentButtons::setMapping,
        &AbstractWgtProgress::setProgressGoogle,
        &AbstractWgtProgress::startTimer,
        &AbstractWgtProgress::stopTimer,
        &AbstractWgtProgress::onTimerChanged,
        &AbstractWgtCashout::init,
        &AbstractWgtCashout::dispense,
        &AbstractWgtCashout::showMessage,
        &AbstractWgtCashout::onNextClicked,
        &AbstractWgtMainForm::setVisibleLogo,
        &AbstractWgtMainForm::setAdvertPath,
        &AbstractWgtMainForm::setLogo,
        &AbstractProviderSearchForm::onSearchFieldChanged);
}

QTEST_MAIN(TestInterfaces)
#include "tst_interfaces.moc"
