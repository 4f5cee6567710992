#pragma once

#include "abstractwgttarvik.h"

// Cash-in screen that also offers the inserted money as one credit token or
// as two tokens of half the amount each. No meta-object of its own: the
// screens declare their split-buy signal themselves.
class AbstractWgtTarvikQuendal : public AbstractWgtTarvik
{
public:
    explicit AbstractWgtTarvikQuendal(QWidget* parent = nullptr) : AbstractWgtTarvik(parent) {}

    // The one-token price and the split price made from it (half of it,
    // twice); the split offer is shown only with splitBuyVisible.
    virtual void setTokenPrices(double price, bool splitBuyVisible) = 0;
};
