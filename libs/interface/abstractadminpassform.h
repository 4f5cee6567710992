#pragma once

#include <QDateTime>
#include <QDialog>

// Password entry of a collector.
class AbstractAdminPassForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractAdminPassForm(QWidget* parent = nullptr) : QDialog(parent) {}

public slots:
    virtual void setLogo(QString path) = 0;
    virtual void clearField() = 0;
    virtual void setBackVisible(bool visible) = 0;
    virtual void updateTranslation() = 0;
    // While logins are locked after wrong passwords the screen says so and
    // until when (a local time of the screen's own); an invalid time: not locked.
    virtual void setLockedUntil(QDateTime until) = 0;

signals:
    void passwordEntered(QString password);
    void backClicked();
};
