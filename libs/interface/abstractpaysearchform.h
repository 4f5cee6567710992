#pragma once

#include "abstractadminhelper.h"

#include <QDialog>
#include <QStringList>


// Payment search, events and rejection statistics of the service zone.
class AbstractPaySearchForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractPaySearchForm(QWidget* parent = nullptr) : QDialog(parent), adminHelper(nullptr) {}
    // The helper outlives the screen: nothing of it stays connected to a gone screen.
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
    AbstractAdminHelper* adminHelper;
};
