#pragma once

#include <devices/vrejectionerror.h>

#include <QHash>
#include <QObject>
#include <QString>

class AbstractDbHW;

// Counts bill rejections by reason during a payment; save() hands the counts
// to the day's rejection statistics of the database.
class RejectionErrorStatistics : public QObject
{
    Q_OBJECT

public:
    RejectionErrorStatistics(QObject* db, QObject* parent = nullptr);

    void addError(VRejectionError::TypeError reason);
    void clear();
    QHash<QString, int> counts() const { return m_counts; }

public slots:
    void save();

private:
    QHash<QString, int> m_counts;
    AbstractDbHW* m_dbHw;
};
