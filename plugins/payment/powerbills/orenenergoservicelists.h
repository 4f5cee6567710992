#pragma once

#include "abstractorenenergoservicelist.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

// The three looks of the service list: the default skin (1280x800 form),
// its 1024x768 build (1024x640 form) and the market-style skin (layouts).
// Each builds its form in code with the object names the style sheets select.
class OrenEnergoServiceList1280x800 : public AbstractOrenEnergoServiceList
{
    Q_OBJECT
public:
    explicit OrenEnergoServiceList1280x800(AbstractKeyboard* keyboard, QWidget* parent = nullptr);
    void updateTotalAmount() override;

protected:
    OrenEnergoServiceList1280x800(AbstractKeyboard* keyboard, QWidget* parent, bool small);
    void build(bool small);
    QLabel* lbTotalAmount;
};

class OrenEnergoServiceList1024x640 : public OrenEnergoServiceList1280x800
{
    Q_OBJECT
public:
    explicit OrenEnergoServiceList1024x640(AbstractKeyboard* keyboard, QWidget* parent = nullptr);
    void updateTotalAmount() override;
};

class OrenEnergoServiceListMarket : public AbstractOrenEnergoServiceList
{
    Q_OBJECT
public:
    explicit OrenEnergoServiceListMarket(AbstractKeyboard* keyboard, QWidget* parent = nullptr);
    void updateTotalAmount() override;

private:
    QLabel* lbTotalAmount;
};
