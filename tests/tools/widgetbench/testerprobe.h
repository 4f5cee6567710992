#pragma once

#include <widgetbench/methodsview.h>
#include <widgetbench/signalsview.h>
#include <widgetbench/tester.h>

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

// Reading and driving a tester window the way a developer sees it.

// Keeps a picture of a window as a test artefact; the checks read widget state.
inline void saveScreenshot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("WIDGETBENCH_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Layouts follow text changes only once their posted requests are handled.
    QCoreApplication::sendPostedEvents();
    w->ensurePolished();
    QVERIFY(w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// The views of the tester's row, left to right, each with its stretch.
inline QStringList rowOf(Tester& tester)
{
    QStringList row;
    QVBoxLayout* layout = qobject_cast<QVBoxLayout*>(tester.layout());
    if (!layout || layout->count() != 2)
        return {"no layout"};
    if (layout->stretch(0) != 2 || layout->stretch(1) != 1
        || layout->itemAt(1)->widget() != static_cast<QWidget*>(tester.signalsView()))
        return {"wrong column"};
    QHBoxLayout* h = qobject_cast<QHBoxLayout*>(layout->itemAt(0)->layout());
    for (int i = 0; i < h->count(); ++i)
        row << QString::fromLatin1(h->itemAt(i)->widget()->metaObject()->className()) + ":"
                   + QString::number(h->stretch(i));
    return row;
}

inline QStringList methodTitles(Tester& tester)
{
    QStringList titles;
    for (QGroupBox* box : tester.methodsView()->widget()->findChildren<QGroupBox*>())
        titles << box->title();
    return titles;
}

inline void invokeFromPanel(Tester& tester, const QString& signature)
{
    for (QGroupBox* box : tester.methodsView()->widget()->findChildren<QGroupBox*>()) {
        if (box->title() == signature) {
            QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable("not listed: " + signature));
}

inline QStringList logLines(Tester& tester)
{
    const QString text = tester.signalsView()->log()->toPlainText();
    QStringList lines;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        lines << line.section(" - ", 1);
    return lines;
}

// Types text key by key, letters beyond ASCII too.
inline void type(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// What the number entry's interface declares itself and the methods panel
// can call, in index order (Field and QStringList parameters keep a method out).
inline QStringList numberEntryMethods()
{
    return {"needGoToAdmin(QString)", "onFieldChanged()", "setButtonsText(QString,QString)",
            "setButtonsState(bool,bool,bool,bool)", "setKeyboardType(int)", "setHtmlInfo(QString)",
            "setTextInfo(QString,QString,QString)", "showAdminButton(bool)", "onAdminButtonClick()"};
}
