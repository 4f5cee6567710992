#pragma once

#include <common/abstractcassette.h>
#include <common/banknotecountlist.h>

// A cassette of any kind (ICassette::Type) for the fake devices.
class FakeCassette : public AbstractCassette
{
public:
    explicit FakeCassette(int kind = ICassette::Stack, int number = 0) : m_kind(kind) { setNumber(number); }
    int type() const override { return m_kind; }

    // A cassette holding count notes of nominal in roubles.
    static FakeCassette* withNotes(int kind, int number, int id, const QString& title, double nominal, int count)
    {
        auto* c = new FakeCassette(kind, number);
        c->init(id, title, BanknoteCountList(Banknote::Note, nominal, 643, count));
        return c;
    }

private:
    int m_kind;
};
