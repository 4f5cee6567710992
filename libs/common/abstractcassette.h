#pragma once

#include "icassette.h"

#include <QMutex>
#include <QObject>

// Keeps a cassette's id, number, title and content; subclasses give the kind
// and refuse the movements their box cannot make. A device thread books into
// the cassette while the kiosk's thread reads it, so every access to these
// values takes the cassette's lock; changed() is emitted after it is released.
class AbstractCassette : public QObject, public ICassette
{
    Q_OBJECT
public:
    explicit AbstractCassette(QObject* parent = nullptr);

    void setNumber(int number);
    // The name shown for it, as the language changes; content and id stay.
    void setTitle(const QString& title);

    BanknoteCountList banknotes() const override;
    QList<Banknote> banknoteTypes() const override;   // the kinds in the content
    QString title() const override;
    int number() const override;
    int id() const override;
    bool load(const BanknoteCountList& notes) override;
    bool load(const BanknoteCount& notes) override;
    bool unload(const BanknoteCountList& notes) override;
    bool unload(const BanknoteCount& notes) override;
    bool stack(const BanknoteCountList& notes) override;
    bool stack(const BanknoteCount& notes) override;
    bool dispense(const BanknoteCountList& notes) override;
    bool dispense(const BanknoteCount& notes) override;
    void init(int id, const QString& title, const BanknoteCountList& content) override;
    QObject* object() override { return this; }

signals:
    void changed();
    // One per movement, after changed(); the service screen's statistic
    // follows them (from the device's thread when a device moved the notes).
    void loaded(BanknoteCountList notes);
    void unloaded(BanknoteCountList notes);
    void stacked(BanknoteCountList notes);
    void dispensed(BanknoteCountList notes);

protected:
    void addNotes(const BanknoteCountList& notes);
    // Counts never go below 0: a device may report more notes out than were booked in.
    void takeNotes(const BanknoteCountList& notes);

    // Guards the four values below; subclasses that touch them take it too.
    mutable QMutex m_lock;
    int m_id;
    int m_number;
    QString m_title;
    BanknoteCountList m_content;
};
