/*
 * Declares the splash plugin, which owns a Quick view and acts as the object its scene calls.
 * m_elements is the state the methods share: the constructor builds it, start() refills it and
 * elementPressed() reads it to choose a signal.
 */
#pragma once

#include "splashelement.h"

#include <common/pluginsinterface.h>
#include <interface/abstractsplashscreen.h>

#include <QList>
#include <QMetaObject>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <cmath>

class QQuickItem;
class QQuickWidget;

// The attract screen: a ring of eight logos circling three big buttons, with
// clock, weather and exchange-rate panels, on Qt Quick.
class CircleSplash : public AbstractSplashScreen, public PluginsInterface
{
    Q_OBJECT
    Q_INTERFACES(PluginsInterface)
public:
    CircleSplash();
    ~CircleSplash() override;
    // One object per process: the loader keeps the instance.
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "circle.json")


    void init() override;
    QWidget* widget() override;
    int pluginType() override { return 23; }

    QList<SplashElement> elements() const { return m_elements; }
    QStringList fixedElementIds() const { return m_fixedElementIds; }
    QQuickItem* item(const QString& id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void updateWeather(QVariant city);

public slots:
    void elementPressed();
    void sceneResized(QSize size);
    void statusChanged();
    // Slots, so that the scene can call them through its MainForm property; angles are in radians.
    double Sin(double x) { return std::sin(x); }
    double Cos(double x) { return std::cos(x); }
    void start() override;
    void stop() override;
    void keyPressed(int key);

private:
    void createElements();
    void connectItem(QQuickItem* item, const QString& id, bool merged);
    void applyElement(const SplashElement& element);
    void updateViewSize(bool initial);
    void fitScene();

    // Invalid until the scene is ready.
    QSize m_initialSize = QSize(-1, -1);
    QList<SplashElement> m_elements;
    QString m_weatherCity;
    // Owned, and deleted in the destructor.
    QQuickWidget* m_view;
    // Elements whose content start() must not replace.
    QStringList m_fixedElementIds;
    // The current press connection of each element id, kept so that connectItem() can drop it
    // before making another.
    QHash<QString, QMetaObject::Connection> m_connections;
};
