#pragma once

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

signals:
    void passwordEntered(QString password);
    void backClicked();
};
