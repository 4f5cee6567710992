#pragma once

#include <QWidget>

// The main window of a skin: one main widget at a time (normally the start page).
class AbstractMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractMainForm(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual QWidget* mainWidget() = 0;
    // Replaces the main widget; the caller shows it.
    virtual void setMainWidget(QWidget* widget) = 0;
};
