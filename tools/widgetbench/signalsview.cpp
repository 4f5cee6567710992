/*
 * Writes a line to a text log whenever a listed signal of the object fires. Every signal gets a
 * QSignalMapper of its own, since a mapper identifies the sending object but not which signal it
 * sent. The mapper turns the emission into the signature text, which onSignalMapperMapped logs.
 */
#include "signalsview.h"

#include <QScrollBar>
#include <QSignalMapper>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

SignalsView::SignalsView(const QList<QMetaMethod>& methods, QObject* object, QWidget* parent)
    : QWidget(parent), m_log(new QTextEdit)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(m_log);
    // Without an object the view is just an empty log.
    if (!object)
        return;
    for (const QMetaMethod& method : methods) {
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        QSignalMapper* mapper = new QSignalMapper(this);
        // Builds at run time what the SIGNAL() macro makes: a code digit before the signature, as
        // in "2changed(int)". map() takes no arguments, so signals with any parameters can connect
        // to it.
        const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        connect(object, signal.constData(), mapper, SLOT(map()));
        const QString signature = QString::fromLatin1(method.methodSignature());
        mapper->setMapping(object, signature);
        connect(mapper, &QSignalMapper::mappedString, this, &SignalsView::onSignalMapperMapped);
    }
}

void SignalsView::onSignalMapperMapped(QString signature)
{
    m_log->append(QStringLiteral("%1 - %2").arg(QTime::currentTime().toString(QStringLiteral("mm:ss:zzz")),
                                                signature));
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}
