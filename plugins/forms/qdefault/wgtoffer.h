#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtoffer.h>

namespace Ui {
class WgtOffer17;
class WgtOffer15;
}

// The offer page: a title, a scrollable text and three buttons.
class WgtOffer : public AbstractWgtOffer
{
    Q_OBJECT
public:
    explicit WgtOffer(QWidget* parent = nullptr);
    ~WgtOffer() override;

public slots:
    void setCustomData(QString title, QString detail) override;
    void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                           QString middleText = QString(), bool middleVisible = false) override;
    void setDetailStyleSheet(QString style) override;
    void updateTranslation();

private:
    void showTitle(const QString& title);

    QDEFAULT_FORM(WgtOffer)* ui;
};
