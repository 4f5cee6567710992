#pragma once

#include <QPointer>
#include <QWidget>

// Full-screen advert page; its JavaScript sees one object of the kiosk as "Obj".
class AbstractWgtAdvertForm : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtAdvertForm(QWidget* parent = nullptr) : QWidget(parent) {}

    // Shows the file; a relative path lies under the shared folder.
    virtual void setWebViewHtml(QString url) = 0;
    virtual void setJavaScriptObject(QObject* object) { m_javaScriptObject = object; }

    void showPage(QString path) { setWebViewHtml(path); }
    QObject* javaScriptObject() const { return m_javaScriptObject; }

private:
    QPointer<QObject> m_javaScriptObject;
};
