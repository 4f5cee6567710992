#pragma once

#include "splitbuyscreen.h"

class Ui_WgtTarvik17;

// The split-buy cash-in screen of the default skin at 1280x1024: fixed
// positions on the skin's red and grey frames, its images and texts.
class WgtTarvikDefault17 : public SplitBuyScreen
{
    Q_OBJECT
public:
    explicit WgtTarvikDefault17(QWidget* parent = nullptr);
    ~WgtTarvikDefault17() override;

protected:
    void retranslateForm() override;

private:
    Ui_WgtTarvik17* ui;
};
