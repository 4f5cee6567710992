#pragma once

#include "banknote.h"
#include "banknotecountlist.h"

#include <QList>
#include <QMetaType>
#include <QString>

class QObject;

// A box of a cash device: what it holds and how notes move in and out.
// Implementations are QObjects (AbstractCassette) that emit changed() when
// the content changes; object() gives the QObject to connect to.
class ICassette
{
public:
    enum Type {
        Stack = 0,
        Reject = 1,
        Dispense = 2,
        Recycle = 3
    };

    virtual ~ICassette() {}

    virtual int type() const = 0;
    virtual BanknoteCountList banknotes() const = 0;
    virtual QList<Banknote> banknoteTypes() const = 0;
    virtual QString title() const = 0;
    virtual int number() const = 0;
    virtual int id() const = 0;
    virtual bool load(const BanknoteCountList& notes) = 0;
    virtual bool load(const BanknoteCount& notes) = 0;
    virtual bool unload(const BanknoteCountList& notes) = 0;
    virtual bool unload(const BanknoteCount& notes) = 0;
    virtual bool stack(const BanknoteCountList& notes) = 0;
    virtual bool stack(const BanknoteCount& notes) = 0;
    virtual bool dispense(const BanknoteCountList& notes) = 0;
    virtual bool dispense(const BanknoteCount& notes) = 0;
    // Gives the cassette its id, title and recorded content.
    virtual void init(int id, const QString& title, const BanknoteCountList& content) = 0;
    virtual QObject* object() = 0;
};

Q_DECLARE_METATYPE(ICassette*)

// Cassettes of one or more devices (not owned).
class CassetteList : public QList<ICassette*>
{
public:
    CassetteList() {}
    CassetteList(const QList<ICassette*>& other) : QList<ICassette*>(other) {}

    // The cassettes whose kind is one of the types, in list order.
    CassetteList filterByType(const QList<int>& types) const;
    ICassette* findById(int id) const;
};

// Cassettes shown together under one title.
class CassetteGroup : public CassetteList
{
public:
    CassetteGroup() {}
    explicit CassetteGroup(const QString& title, const CassetteList& cassettes = CassetteList())
        : CassetteList(cassettes), m_title(title) {}

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

private:
    QString m_title;
};
