#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtprovidergroup.h>

namespace Ui {
class WgtProviderGroup17;
class WgtProviderGroup15;
}

// The page of one provider group: eight entry buttons, the group's name and
// icon, paging, the search key and the way back.
class WgtProviderGroup : public AbstractWgtProviderGroup
{
    Q_OBJECT
public:
    explicit WgtProviderGroup(QWidget* parent = nullptr);
    ~WgtProviderGroup() override;

    void setProviderButton(QObject* button, QString text, QString iconPath, bool isGroup) override;
    void setGroupInfo(QString name, QString iconPath) override;
    void setPageInfo(int page, int count) override;

    // The style sheet of an entry button: red for a sub-group, grey for a provider.
    static QString entryStyleSheet(const QString& objectName, bool isGroup);
    // The button face of an entry: icon over text; long or bracketed names smaller.
    static QString entryFace(const QString& text, const QString& iconPath, int buttonHeight);

public slots:
    // A slot, so that the forms object's language change reaches it.
    void updateTranslation() override;

private:
    QDEFAULT_FORM(WgtProviderGroup)* ui;
};
