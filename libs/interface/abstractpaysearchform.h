#pragma once

#include "abstractadminhelper.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>


// Payment search, events and rejection statistics of the service zone.
class AbstractPaySearchForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractPaySearchForm(QWidget* parent = nullptr) : QDialog(parent), adminHelper(nullptr) {}
    // Nothing of the helper stays connected to a gone screen; a helper gone
    // first leaves the pointer empty.
    ~AbstractPaySearchForm() override
    {
        if (adminHelper)
            adminHelper->disconnect(this);
        adminHelper = nullptr;
    }

    virtual void setAdminHelper(AbstractAdminHelper* helper) { adminHelper = helper; }

public slots:
    virtual void setKeyboards(QString iniPath, QStringList languages) = 0;
    virtual void setCurrentLang(QString lang) = 0;
    virtual void updateTranslation() = 0;

signals:
    void backClicked();

protected:
    QPointer<AbstractAdminHelper> adminHelper;
};
