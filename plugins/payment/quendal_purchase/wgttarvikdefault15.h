#pragma once

#include "splitbuyscreen.h"

class Ui_WgtTarvik15;

// The split-buy cash-in screen of the default skin at 1024x768: fixed
// positions on the skin's red and grey frames, its images and texts.
class WgtTarvikDefault15 : public SplitBuyScreen
{
    Q_OBJECT
public:
    explicit WgtTarvikDefault15(QWidget* parent = nullptr);
    ~WgtTarvikDefault15() override;

protected:
    void retranslateForm() override;

private:
    Ui_WgtTarvik15* ui;
};
