#pragma once

#include <QList>
#include <QMetaMethod>
#include <QWidget>

class QTextEdit;

// Logs every emission of the object's signals with a time stamp.
class SignalsView : public QWidget
{
    Q_OBJECT
public:
    SignalsView(const QList<QMetaMethod>& methods, QObject* object, QWidget* parent = nullptr);

    QTextEdit* log() const { return m_log; }

private slots:
    void onSignalMapperMapped(QString signature);

private:
    QTextEdit* m_log;
};
