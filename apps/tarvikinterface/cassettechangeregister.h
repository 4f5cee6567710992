#pragma once

#include <common/banknotecountlist.h>

#include <QObject>

class AbstractDbAccess;

// Books the movements of notes in the kiosk's cassettes (a customer's
// inserts, a collector's loading and unloading, moves between cassettes and
// the devices' corrections) into the payment store. Each slot is one
// synchronous write; a write the store refuses is not tried again here: the
// payment register books a customer's stacked notes that are still missing
// when it closes the session.
class CassetteChangeRegister : public QObject
{
    Q_OBJECT

public:
    explicit CassetteChangeRegister(QObject* parent = nullptr);

    // Until a database is set the slots do nothing.
    void setDb(AbstractDbAccess* db) { m_db = db; }

public slots:
    void onAddBanknotes(int cassette, BanknoteCountList notes, int session);
    void onRemoveBanknotes(int cassette, BanknoteCountList notes, int session);
    void onTransferBanknotes(int source, int destination, BanknoteCountList notes, int session);
    void onCorrectCassetteContent(int cassette, BanknoteCountList notes, int target);
    void onCorrectCassetteContent(int cassette, BanknoteCountList notes);

private:
    AbstractDbAccess* m_db = nullptr;
};
