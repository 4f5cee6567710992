#pragma once

#include <common/hwstate.h>

#include <QDialog>

// Information screen of the service zone: device states and program versions.
class AbstractAdminInfoForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractAdminInfoForm(QWidget* parent = nullptr) : QDialog(parent) {}

public slots:
    virtual void setHwStates(HWStateList states) = 0;
    virtual void setVersions(QString interfaceVersion, QString gateVersion, QString monitoringVersion,
                             QString updaterVersion) = 0;
    virtual void setPaymentCount(int inError, int pending) = 0;
    virtual void updateTranslation() = 0;

signals:
    void backClicked();
    void refreshClicked();
};
