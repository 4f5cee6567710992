#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtselect.h>

namespace Ui {
class WgtSelect17;
class WgtSelect15;
}

// The main menu: favourite providers, search, paged provider groups, the
// information buttons and the information text.
class WgtSelect : public AbstractWgtSelect
{
    Q_OBJECT
public:
    explicit WgtSelect(QWidget* parent = nullptr);
    ~WgtSelect() override;

    void setButtonIcon(QObject* button, QString imagePath) override;
    void setGroupButton(QObject* button, QString iconPath, QString name) override;
    void setNextPageEnabled(bool enabled) override;
    void setPrevPageEnabled(bool enabled) override;
    void setPageInfo(int first, int last, int total) override;
    void setGroupPageVisible(bool visible) override;

    // The face of a group button: the icon and the name centred in rows of
    // fixed height, whatever the icon's size.
    static QString groupFace(const QString& iconPath, const QString& name);

public slots:
    void setDispetcherInfo(QString text) override;
    void updateTranslation() override;

private:
    void showPageCaption();
    void fitDispetcherInfo();

    QDEFAULT_FORM(WgtSelect)* ui;
    // With the numbers filled in and the word placeholders kept, so that a
    // language change shows the same numbers in new words.
    QString m_pageCaption;
    // As the kiosk gave it; the label shows it at the sizes that fit.
    QString m_dispetcherInfo;
};
