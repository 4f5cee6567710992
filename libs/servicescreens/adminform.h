#pragma once

#include "servicescreenslayout.h"

#include <interface/abstractadminform.h>

namespace Ui {
class AdminForm;
class AdminForm17;
class AdminForm15;
}

// The administrator's menu: eight picture buttons, each one signal of the
// base, a back button, the collector's name, a logo and the clock.
class AdminForm : public AbstractAdminForm
{
    Q_OBJECT
public:
    explicit AdminForm(QWidget* parent = nullptr);
    ~AdminForm() override;

public slots:
    void setAdminName(QString name) override;
    void setLogo(QString path) override;
    void showCurrentTime(QDateTime dt) override;
    void updateTranslation() override;

protected slots:
    virtual void on_pbBack_clicked();
    virtual void on_pbInformation_clicked();
    virtual void on_pbReboot_clicked();
    virtual void on_pbRestartInterface_clicked();
    virtual void on_pbSendLogs_clicked();
    virtual void on_pbSearchPayment_clicked();
    virtual void on_pbSettings_clicked();
    virtual void on_pbTestBill_clicked();
    virtual void on_pbEncashment_clicked();

private:
    SERVICESCREENS_FORM(AdminForm)* ui;
};
