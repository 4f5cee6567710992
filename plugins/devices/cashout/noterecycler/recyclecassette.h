#pragma once

#include <common/abstractcassette.h>
#include <common/banknote.h>

// A recycling cassette of the bill-to-bill unit: it holds notes of one kind,
// which the unit stacks in and pays out on its own; the plug-in books those
// movements through stack() and dispense(). Nothing is loaded or unloaded
// by hand.
class RecycleCassette : public AbstractCassette
{
    Q_OBJECT

public:
    explicit RecycleCassette(QObject* parent = nullptr);

    int type() const override { return ICassette::Recycle; }
    QList<Banknote> banknoteTypes() const override;
    Banknote banknote() const;
    void setBanknote(const Banknote& banknote);

    bool load(const BanknoteCountList& notes) override;
    bool load(const BanknoteCount& notes) override;
    bool unload(const BanknoteCountList& notes) override;
    bool unload(const BanknoteCount& notes) override;

private:
    Banknote m_banknote; // under m_lock
};
