#pragma once

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class AbstractAdminHelper;

// The settings editor of the service zone.
class AbstractSettingsForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractSettingsForm(QWidget* parent = nullptr)
        : QDialog(parent), adminHelper(nullptr), printerClockOffset(0) {}

    virtual void setAdminHelper(AbstractAdminHelper* helper) { adminHelper = helper; }

public slots:
    virtual void setKeyboards(QString iniPath, QStringList languages) = 0;
    virtual void setCurrentLang(QString lang) = 0;
    virtual void setSettings(QString skin) = 0;
    virtual void setResultCheckConnection(bool ok, QString text) = 0;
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
};
