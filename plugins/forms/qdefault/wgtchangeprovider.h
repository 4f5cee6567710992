#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtchangeprovider.h>

namespace Ui {
class WgtChangeProvider17;
class WgtChangeProvider15;
}

// The entered number may belong to another provider: stay or change.
class WgtChangeProvider : public AbstractWgtChangeProvider
{
    Q_OBJECT
public:
    explicit WgtChangeProvider(QWidget* parent = nullptr);
    ~WgtChangeProvider() override;

public slots:
    void setProvidersInfo(QString stayingProviderId, QString otherProviderId) override;
    void setCustomInfo(QString text, QString stayText, QString changeText) override;
    void updateTranslation() override;

private:
    QDEFAULT_FORM(WgtChangeProvider)* ui;
};
