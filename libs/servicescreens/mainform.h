#pragma once

#include "servicescreenslayout.h"

#include <interface/abstractmainform.h>

#include <QPointer>

namespace Ui {
class MainForm17;
class MainForm15;
}

// The kiosk's main window: a fixed-size frameless window showing one main
// widget at a time.
class MainForm : public AbstractMainForm
{
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    QWidget* mainWidget() override;
    void setMainWidget(QWidget* secondWidget) override;

public slots:
    void onLastDestroyed(QObject* object);

private:
    SERVICESCREENS_LAYOUT_FORM(MainForm)* ui;
    QWidget* m_main;
};
