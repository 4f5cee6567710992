/*
 * Appends each kiosk call, as text and in order, to a property, and shows a plain label as its
 * screen.
 */
#include "testsplash.h"

#include <QLabel>

TestSplash::TestSplash()
    : m_view(new QLabel(QStringLiteral("Touch the screen")))
{
    m_view->setObjectName(QStringLiteral("attractScreen"));
}

TestSplash::~TestSplash()
{
    // The label has no parent from here, so it must still exist at this point.
    delete m_view;
}

void TestSplash::record(const QString& call)
{
    setProperty("calls", property("calls").toStringList() << call);
}

void TestSplash::setContext(QObject* db, AbstractForms* formsObject, SessionVarManager* vars)
{
    AbstractSplashScreen::setContext(db, formsObject, vars);
    // Pointers are noted as 1 or 0: "setContext(1|1|0)" means no vars.
    record(QStringLiteral("setContext(%1|%2|%3)").arg(db != nullptr).arg(formsObject != nullptr).arg(vars != nullptr));
}

void TestSplash::init() { record(QStringLiteral("init")); }
QWidget* TestSplash::widget() { return m_view; }
void TestSplash::start() { record(QStringLiteral("start")); }
void TestSplash::stop() { record(QStringLiteral("stop")); }
