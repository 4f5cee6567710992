#pragma once

#include <interface/abstractwgtprovidergroup.h>

namespace Ui {
class WgtProviderGroup;
}

// The showcase's provider group page: a red header with the group, eight
// tiles coloured by their isGroup property, the red bottom bar.
class WgtProviderGroup : public AbstractWgtProviderGroup
{
    Q_OBJECT
public:
    explicit WgtProviderGroup(QWidget* parent = nullptr);
    ~WgtProviderGroup() override;

    void setProviderButton(QObject* button, QString text, QString iconPath, bool isGroup) override;
    void setGroupInfo(QString name, QString iconPath) override;
    void setPageInfo(int page, int count) override;

public slots:
    void updateTranslation() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void adjustButtonSizes();

    Ui::WgtProviderGroup* ui;
};
