#pragma once

#include "abstractadminhelper.h"

#include <common/settinggroups.h>

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVariant>

// The settings editor of the service zone.
class AbstractSettingsForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractSettingsForm(QWidget* parent = nullptr)
        : QDialog(parent), adminHelper(nullptr), printerClockOffset(0) {}

    // Keeps the helper and follows its clock and connection check.
    virtual void setAdminHelper(AbstractAdminHelper* helper);

    // What a changed key calls for once the editor is left: the
    // AbstractAdminHelper::SettingsChangeAction bits (0: nothing). Keys the
    // kiosk reads only at its start ask for a restart of the kiosk program,
    // keys of the services for a restart of the computer.
    template <typename Key>
    static AbstractAdminHelper::SettingsChangeAction getActionForSetting(Key key, const QVariant& value)
    {
        return AbstractAdminHelper::SettingsChangeAction(actionFor(key, value));
    }

public slots:
    virtual void setKeyboards(QString iniPath, QStringList languages) = 0;
    virtual void setCurrentLang(QString lang) = 0;
    virtual void setSettings(QString skin) = 0;
    virtual void setResultCheckConnection(bool ok, QString text) = 0;
    virtual void setCollectorList(QList<Collector> collectors) = 0;
    virtual void updateTime(QDateTime now) = 0;
    virtual void updateTranslation() = 0;

signals:
    void backClicked();
    void languageChanged();

protected:
    QString currentSkin;
    AbstractAdminHelper* adminHelper;
    int printerClockOffset;      // terminal clock minus printer clock, seconds
    QDateTime shownDateTime;

private:
    static int actionFor(Setting::general::key key, const QVariant& value);
    static int actionFor(Setting::kkm::key key, const QVariant& value);
    static int actionFor(Setting::devices::key key, const QVariant& value);
    static int actionFor(Setting::plugins::key key, const QVariant& value);
    static int actionFor(Setting::uri::key key, const QVariant& value);
    // Every other group belongs to the services.
    template <typename Key>
    static int actionFor(Key, const QVariant&) { return AbstractAdminHelper::NeedRestartAll; }

    QPointer<AbstractAdminHelper> m_boundHelper;
};
