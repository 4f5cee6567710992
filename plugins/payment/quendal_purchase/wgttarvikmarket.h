#pragma once

#include "splitbuyscreen.h"

class Ui_WgtTarvikMarket;

// The split-buy cash-in screen of the market-style skin: laid out by
// layouts in its flat red and white, the logo fitted into its box.
class WgtTarvikMarket : public SplitBuyScreen
{
    Q_OBJECT
public:
    explicit WgtTarvikMarket(QWidget* parent = nullptr);
    ~WgtTarvikMarket() override;

    // The to-pay row stands for the token offer, which is put away.
    void setToPay(QString caption, QString value, bool visible) override;

protected:
    void retranslateForm() override;
    void showProvider(const QString& name, const QString& iconPath) override;

private:
    Ui_WgtTarvikMarket* ui;
};
