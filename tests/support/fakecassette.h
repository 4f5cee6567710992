#pragma once

#include <common/abstractcassette.h>

// A cassette of any kind (ICassette::Type) for the fake devices.
class FakeCassette : public AbstractCassette
{
public:
    explicit FakeCassette(int kind = ICassette::Stack, int number = 0) : m_kind(kind) { setNumber(number); }
    int type() const override { return m_kind; }

private:
    int m_kind;
};
