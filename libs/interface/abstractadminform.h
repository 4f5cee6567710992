#pragma once

#include <QDateTime>
#include <QDialog>

// The administrator menu of the service zone.
class AbstractAdminForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractAdminForm(QWidget* parent = nullptr) : QDialog(parent) {}

public slots:
    virtual void setAdminName(QString name) = 0;
    virtual void setLogo(QString path) = 0;
    virtual void showCurrentTime(QDateTime time) = 0;
    virtual void updateTranslation() = 0;

signals:
    void encashmentClicked();
    void testBillClicked();
    void settingsClicked();
    void searchPaymentClicked();
    void sendLogsClicked();
    void restartInterfaceClicked();
    void informationClicked();
    void backClicked();
    void rebootClicked();
};
