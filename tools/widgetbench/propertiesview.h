#pragma once

#include <QList>
#include <QMetaProperty>
#include <QVariant>
#include <QWidget>

class QVBoxLayout;

// One editor per writable property (bool, int, text, string list); every
// edit is reported as the property's name and its new value.
class PropertiesView : public QWidget
{
    Q_OBJECT
public:
    PropertiesView(const QList<QMetaProperty>& properties, const QObject* object, QWidget* parent = nullptr);

    // The editor of one property, named after it; null when the property is
    // read-only or of another type.
    QWidget* widgetForProperty(const QMetaProperty& property);

signals:
    // The name is valid while the signal is delivered.
    void propertyChanged(const char* name, QVariant value);

private slots:
    void onLineEditTextChanged(QString text);
    void onCheckBoxClicked(bool checked);
    void onSpinBoxValueChanged(int value);
    void onListViewChanged(QStringList items);

private:
    void report(const QVariant& value);

    QList<QMetaProperty> m_properties;
    const QObject* m_object;
    QVBoxLayout* m_editorsLayout;
};
