#pragma once

#include <QtPlugin>

class BanknoteCountList;

// Books cassette movements of a session: the kiosk's payment process, the
// service menu and every payment plug-in answer it, and the kiosk records
// what they report against its cassettes.
class ICassetteChanger
{
public:
    virtual void addBanknotes(int toCassetteId, const BanknoteCountList& banknotes, int sessionId) = 0;
    virtual void removeBanknotes(int fromCassetteId, const BanknoteCountList& banknotes, int sessionId) = 0;
    virtual void transferBanknotes(int fromCassetteId, int toCassetteId, const BanknoteCountList& banknotes,
                                   int sessionId) = 0;

protected:
    // Never deleted through the interface: the implementing QObject owns itself.
    ~ICassetteChanger() = default;
};

#define ICassetteChanger_iid "ICassetteChanger"
Q_DECLARE_INTERFACE(ICassetteChanger, ICassetteChanger_iid)
