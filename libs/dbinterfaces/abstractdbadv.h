#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtPlugin>

// One finished advert show; the pairs are not stored.
struct AdvTran
{
    QList<QPair<QString, QString> > values;
    int state = 0;
    QString data;
};

class AbstractDbAdv
{
public:
    // 0 stored, -1 failed.
    virtual int addAdvTran(const AdvTran& tran) = 0;
};

#define AbstractDbAdv_iid "com.tarvik.AbstractDbAdv"
Q_DECLARE_INTERFACE(AbstractDbAdv, AbstractDbAdv_iid)
