#pragma once

#include <interface/abstractwgtchangeprovider.h>

namespace Ui {
class WgtChangeProvider;
}

// The number may belong to another provider, over the backdrop: stay or change.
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
    Ui::WgtChangeProvider* ui;
};
