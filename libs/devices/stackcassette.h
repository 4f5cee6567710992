#pragma once

#include <common/abstractcassette.h>

// The one cassette of a cash-in acceptor: notes and coins only go in, so the
// movements that would put money in from outside or pay it out are refused.
class StackCassette : public AbstractCassette
{
    Q_OBJECT

public:
    explicit StackCassette(QObject* parent = nullptr);

    int type() const override { return ICassette::Stack; }
    bool load(const BanknoteCountList& notes) override;
    bool load(const BanknoteCount& notes) override;
    bool dispense(const BanknoteCountList& notes) override;
    bool dispense(const BanknoteCount& notes) override;
};
