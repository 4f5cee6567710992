#pragma once

#include <QObject>
#include <QString>

class AbstractForms;
class QWidget;
class SessionVarManager;

// Attract screen shown by the kiosk while nobody pays; a plug-in of type 23
// whose root object offers this interface.
class AbstractSplashScreen
{
public:
    virtual ~AbstractSplashScreen() {}

    // Keeps the database plug-in object, the forms object and the session variables.
    virtual void setContext(QObject* db, AbstractForms* forms, SessionVarManager* vars) = 0;
    // Reads the attract screen's settings; called once after setContext.
    virtual void init() = 0;
    virtual QWidget* widget() = 0;
    // Called each time the attract screen becomes the main form.
    virtual void start() = 0;
    // Called when a collector enters the service menu.
    virtual void stop() = 0;

    // The root object (a QObject) also declares these signals:
    //   gotoMain(), gotoTerminalInfo(), gotoSearchProviderForms(),
    //   selectProvider(QString), selectGroup(QString),
    //   selectAdvert(QString advertId, QString content),
    //   gotoEnterAdminPasswordForm(QString), toLog(QString, QString)
};

#define AbstractSplashScreen_iid "com.tarvik.AbstractSplashScreen"
Q_DECLARE_INTERFACE(AbstractSplashScreen, AbstractSplashScreen_iid)
