#pragma once

// The README's demo payment walked by touch on a started kiosk core with the
// sample catalogue: the first favourite (Telra Mobile), Yes to going on
// without a receipt, Agree, ten digits on the on-screen pad and Next, Next
// on the confirmation, the demo's own note of 10, Next, the thank-you
// screen. Every step is a click on the screen's own keys.

#include <support/onscreenkeys.h>
#include <support/signalwaiter.h>

#include "devices.h"
#include "tarvik.h"

#include <interface/abstractforms.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>
#include <paymentbase/ipaymentregister.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>

namespace DemoPayment {

// The number typed, as the entry shows it and as the payment keeps it.
const char* const typed = "9123456789";
const char* const shown = "912 345-67-89";

enum Step { NoReceiptQuestion, Offer, Number, Confirmation, CashIn, ThankYou };

inline bool showsText(QWidget* screen, const QString& text)
{
    for (QLabel* l : screen->findChildren<QLabel*>()) {
        if (l->isVisibleTo(screen) && l->text().contains(text))
            return true;
    }
    return false;
}

// Walks the payment; shot(step, screen) runs on each screen as the customer
// sees it and returns false when it fails. A walk to the cash-in (last) ends
// as it is shown, before any money. The caller checks
// QTest::currentTestFailed() afterwards.
inline void walk(Tarvik* core, const std::function<bool(Step, QWidget*)>& shot, Step last = ThankYou)
{
    AbstractForms* f = core->forms;
    const auto current = [f] { return f->getCurrentWidget(); };
    const int wait = 10000;
    core->goToMainForm();
    QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtSelect), wait);
    QVERIFY(OnScreenKeys::press(f->wgtSelect, "pbFavorite1"));

    QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtQuestion), wait);
    QVERIFY(shot(NoReceiptQuestion, f->wgtQuestion));
    QVERIFY(OnScreenKeys::press(f->wgtQuestion, "pbNext"));   // Yes

    QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtOffer), wait);
    QVERIFY(shot(Offer, f->wgtOffer));
    QVERIFY(OnScreenKeys::press(f->wgtOffer, "pbNext"));      // Agree

    QWidget* number = f->wgtPaymentNumber;
    QTRY_COMPARE_WITH_TIMEOUT(current(), number, wait);
    QPushButton* next = OnScreenKeys::button(number, "pbNext");
    QVERIFY(next);
    QVERIFY(!next->isEnabled());
    QVERIFY(OnScreenKeys::type(number, QLatin1String(typed)));
    QCOMPARE(number->findChild<QLineEdit*>(QStringLiteral("leField"))->displayText(), QLatin1String(shown));
    QVERIFY(next->isEnabled());
    QVERIFY(shot(Number, number));
    QTest::mouseClick(next, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtPostCheck), wait);
    QVERIFY2(showsText(f->wgtPostCheck, QLatin1String(typed)), "the confirmation shows the number");
    QVERIFY(shot(Confirmation, f->wgtPostCheck));
    QVERIFY(OnScreenKeys::press(f->wgtPostCheck, "pbNext"));

    QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtTarvik), wait);
    if (last == CashIn) {
        QVERIFY(shot(CashIn, f->wgtTarvik));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(core->paymentRegister->money(), 10.0, wait);
    next = OnScreenKeys::button(f->wgtTarvik, "pbNext");
    QVERIFY(next);
    QTRY_VERIFY_WITH_TIMEOUT(next->isEnabled(), wait);
    QVERIFY(shot(CashIn, f->wgtTarvik));
    QTest::mouseClick(next, Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(current(), static_cast<QWidget*>(f->wgtComplete), wait);
    QVERIFY(shot(ThankYou, f->wgtComplete));
}


// The core of a customer's process started as the kiosk program starts it,
// its bill validator taking notes. The caller checks QTest::currentTestFailed().
inline void startCore(Tarvik& core, int ms)
{
    core.startDelay = 10;
    QVERIFY(core.init());
    QVERIFY(SignalWaiter::waitFor([&] { return core.started(); }, ms));
    QVERIFY(core.devices->takesNotes());
}

// The customer's walk in a process of its own: the test's program started
// again with this argument runs the class Customer instead of Test.
const char* const customerArgument = "--customer";

template <class Test, class Customer>
int mainWithCustomer(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], customerArgument) == 0) {
        Customer customer;
        return QTest::qExec(&customer, 1, argv);
    }
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}
