#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractadmininfoform.h>

namespace Ui {
class AdminInfoForm17;
class AdminInfoForm15;
}

// The kiosk's technical state: one row per device or program with its state,
// description and a ready or failed mark, the versions and the payments line.
class AdminInfoForm : public AbstractAdminInfoForm
{
    Q_OBJECT
public:
    explicit AdminInfoForm(QWidget* parent = nullptr);
    ~AdminInfoForm() override;

public slots:
    void setHwStates(HWStateList states) override;
    void setVersions(QString interfaceVersion, QString gateVersion, QString monitoringVersion,
                     QString updaterVersion) override;
    void setPaymentCount(int inError, int pending) override;
    void updateTranslation() override;

private:
    QDEFAULT_FORM(AdminInfoForm)* ui;
};
