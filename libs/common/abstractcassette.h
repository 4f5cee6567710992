#pragma once

#include "icassette.h"

#include <QObject>

// Keeps a cassette's id, number, title and content; subclasses give the kind
// and refuse the movements their box cannot make.
class AbstractCassette : public QObject, public ICassette
{
    Q_OBJECT
public:
    explicit AbstractCassette(QObject* parent = nullptr);

    void setNumber(int number) { m_number = number; }

    BanknoteCountList banknotes() const override;
    QList<Banknote> banknoteTypes() const override;   // the kinds in the content
    QString title() const override { return m_title; }
    int number() const override { return m_number; }
    int id() const override { return m_id; }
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

protected:
    void addNotes(const BanknoteCountList& notes);
    // Counts never go below 0: a device may report more notes out than were booked in.
    void takeNotes(const BanknoteCountList& notes);

    int m_id;
    int m_number;
    QString m_title;
    BanknoteCountList m_content;
};
