#pragma once

#include <QObject>
#include <QString>

class AbstractForms;
class QWidget;
class SessionVarManager;

// Interface id of the attract screen plug-ins (plug-in type 23).
#define AbstractSplashScreen_iid "com.tarvik.AbstractSplashScreen"

// Attract screen shown by the kiosk while nobody pays: the root object of a
// splash screen plug-in. The kiosk calls setContext, then init once; start
// each time the attract screen becomes the main form, stop when a collector
// enters the service zone.
class AbstractSplashScreen : public QObject
{
    Q_OBJECT
public:
    explicit AbstractSplashScreen(QObject* parent = nullptr)
        : QObject(parent), database(nullptr), forms(nullptr), varManager(nullptr) {}

    // Keeps the database plug-in object, the forms object and the session variables.
    virtual void setContext(QObject* db, AbstractForms* formsObject, SessionVarManager* vars)
    {
        database = db;
        forms = formsObject;
        varManager = vars;
    }
    // Reads the attract screen's settings and prepares it.
    virtual void init() = 0;
    virtual QWidget* widget() = 0;

public slots:
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void gotoMain();
    void gotoTerminalInfo();
    void gotoSearchProviderForms();
    void selectProvider(QString providerId);
    void selectGroup(QString groupId);
    void selectAdvert(QString advertId, QString content);
    void gotoEnterAdminPasswordForm(QString phone);
    void toLog(QString source, QString text);

protected:
    QObject* database;
    AbstractForms* forms;
    SessionVarManager* varManager;
};
