#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The object an advert page sees as "Obj": it reaches the core through these
// two slots only, so a page cannot call anything else of the core (nor delete
// it). A fresh one serves each page.
class AdvertBridge : public QObject
{
    Q_OBJECT

public:
    explicit AdvertBridge(QObject* core, QObject* parent = nullptr) : QObject(parent), m_core(core) {}

public slots:
    void onAdvertFinish(QString text)
    {
        if (m_core)
            QMetaObject::invokeMethod(m_core, "onAdvertFinish", Q_ARG(QString, text));
    }
    void onAdvertExit()
    {
        if (m_core)
            QMetaObject::invokeMethod(m_core, "onAdvertExit", Qt::QueuedConnection);
    }

private:
    QPointer<QObject> m_core;
};
