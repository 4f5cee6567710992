/*
 * Hosts one exchangeable widget in the form's layout and forgets it when it is destroyed
 * elsewhere.
 */
#include "mainform.h"

#if SERVICESCREENS_LAYOUT == 15
#include "ui_mainform15.h"
#else
#include "ui_mainform17.h"
#endif

MainForm::MainForm(QWidget* parent)
    : AbstractMainForm(parent), ui(new SERVICESCREENS_LAYOUT_FORM(MainForm)), m_main(nullptr)
{
    ui->setupUi(this);
}

MainForm::~MainForm()
{
    delete ui;
}

QWidget* MainForm::mainWidget()
{
    return m_main;
}

void MainForm::setMainWidget(QWidget* secondWidget)
{
    if (m_main) {
        // The old widget is not deleted and stays a child of the form, so without hide() it would
        // remain visible outside the layout.
        m_main->hide();
        ui->verticalLayout_2->removeWidget(m_main);
        disconnect(m_main, nullptr, this, nullptr);
    }
    m_main = secondWidget;
    if (!m_main)
        return;
    connect(m_main, &QObject::destroyed, this, &MainForm::onLastDestroyed);
    ui->verticalLayout_2->addWidget(m_main);
}

void MainForm::onLastDestroyed(QObject* object)
{
    if (object == m_main)
        m_main = nullptr;
}
