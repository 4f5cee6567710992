#pragma once

#include <common/oneprvgrp.h>

#include <QList>
#include <QObject>

class AbstractForms;

// Root object of a provider group plug-in: shows the content of one group in
// its own way. The kiosk fills the name, the forms object and the content
// before showGroup.
class AbstractGroup : public QObject
{
    Q_OBJECT
public:
    explicit AbstractGroup(int id = 0, QObject* parent = nullptr)
        : QObject(parent), groupId(id), forms(nullptr) {}

    virtual void setGroupName(QString name) { groupName = name; }
    virtual void setForms(AbstractForms* formsObject) { forms = formsObject; }
    virtual void setProviderList(QList<OnePrvGrp>& providers) { providerList = providers; }
    virtual void showGroup(bool show) = 0;

signals:
    void providerSelected(QString providerId, bool fromGroup, bool fromSearch);
    void backClicked();
    void toMainClicked();
    void logMessage(QString source, QString text);
    void resetTimer(qint32 ms);

protected:
    int groupId;
    QList<OnePrvGrp> providerList;
    AbstractForms* forms;
    QString groupName;
};
