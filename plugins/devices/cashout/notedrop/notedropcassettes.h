#pragma once

#include <common/abstractcassette.h>

// A cassette the dispenser pays out of; notes never go into it from the
// dispenser side.
class DispenseCassette : public AbstractCassette
{
    Q_OBJECT

public:
    explicit DispenseCassette(QObject* parent = nullptr) : AbstractCassette(parent) {}

    int type() const override { return ICassette::Dispense; }
    bool stack(const BanknoteCountList&) override { return false; }
    bool stack(const BanknoteCount&) override { return false; }
};

// The reject tray: it only takes notes the dispenser turned away, and a
// collector empties it.
class RejectCassette : public AbstractCassette
{
    Q_OBJECT

public:
    explicit RejectCassette(QObject* parent = nullptr) : AbstractCassette(parent) {}

    int type() const override { return ICassette::Reject; }
    bool load(const BanknoteCountList&) override { return false; }
    bool load(const BanknoteCount&) override { return false; }
    bool dispense(const BanknoteCountList&) override { return false; }
    bool dispense(const BanknoteCount&) override { return false; }
};
