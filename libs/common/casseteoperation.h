#pragma once

#include "banknotecount.h"
#include "user.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>

// One movement of notes of one kind into or out of one box.
class CasseteOperation
{
    Q_GADGET
public:
    enum Type {
        In = 1,            // into the box
        Out = 2,           // out of the box
        TransferIn = 3,    // into the box, one half of a move between boxes
        TransferOut = 4    // out of the box, the other half
    };
    Q_ENUM(Type)

    CasseteOperation() : m_id(0), m_casseteId(0), m_type(In) {}
    CasseteOperation(qint64 id, int boxId, const User& user, Type type, const BanknoteCount& note,
                     const QDateTime& date)
        : m_id(id), m_casseteId(boxId), m_user(user), m_type(type), m_note(note), m_postDate(date) {}

    qint64 id() const { return m_id; }
    int casseteId() const { return m_casseteId; }
    User user() const { return m_user; }
    Type type() const { return m_type; }
    BanknoteCount banknoteCount() const { return m_note; }
    QDateTime postDate() const { return m_postDate; }
    bool isTransfer() const { return m_type == TransferIn || m_type == TransferOut; }

private:
    qint64 m_id;
    int m_casseteId;
    User m_user;
    Type m_type;
    BanknoteCount m_note;
    QDateTime m_postDate;
};

typedef QList<CasseteOperation> CasseteOperationList;

Q_DECLARE_METATYPE(CasseteOperation)
