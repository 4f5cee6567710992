#include "testforms.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TestNoWorkForm::TestNoWorkForm(QWidget* parent)
    : AbstractNoWorkForm(parent)
    , m_message(new QLabel(this))
    , m_state(new QLabel(this))
{
    setObjectName(QStringLiteral("noWorkForm"));
    m_message->setObjectName(QStringLiteral("message"));
    m_state->setObjectName(QStringLiteral("state"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_state);
}

void TestNoWorkForm::setMessage(QString text, bool isError)
{
    m_message->setText(text);
    m_message->setProperty("error", isError);
}

void TestNoWorkForm::setTextState(QString text)
{
    m_state->setText(text);
}

void TestNoWorkForm::setInfo(QString version, QString build, QString, QString, QString, QString, QString, QString)
{
    setProperty("version", QStringLiteral("%1.%2").arg(version, build));
}

AbstractNoWorkForm* TestForms::createNoWorkForm()
{
    auto* form = new TestNoWorkForm;
    addWidget(form);
    return form;
}

TestWgtSelect::TestWgtSelect(QWidget* parent)
    : AbstractWgtSelect(parent)
{
    QList<QObject*> groups;
    for (int i = 0; i < 8; ++i)
        groups << new QPushButton(this);
    setMapping({}, groups);
}

AbstractWgtSelect* TestForms::createWgtSelect()
{
    auto* select = new TestWgtSelect;
    addWidget(select);
    return select;
}
