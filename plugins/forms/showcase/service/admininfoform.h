#pragma once

#include <interface/abstractadmininfoform.h>

namespace Ui {
class AdminInfoForm;
}

// The kiosk's technical state in the showcase look: under the red title one
// row per device or program with its state, description and a mark, the
// versions and the payments line.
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
    Ui::AdminInfoForm* ui;
};
