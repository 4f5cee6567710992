#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// What a directory dialog showed, and whether one came.
struct DialogSeen
{
    bool shown = false;
    QString title;
    QString directory;
    bool dirsOnly = false;
    bool linksKept = false;
};

// Answers the next directory dialog (Qt's own): accepts it at path, or
// cancels it when path is empty.
inline void answerDialog(const QString& path, DialogSeen* seen)
{
    QTimer* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QFileDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        seen->shown = true;
        seen->title = dialog->windowTitle();
        seen->directory = dialog->directory().absolutePath();
        seen->dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        seen->linksKept = dialog->testOption(QFileDialog::DontResolveSymlinks);
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            dialog->setDirectory(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    timer->start();
}

// Presses a button that asks for a directory and answers the dialog.
inline void clickAndAnswer(QPushButton* button, const QString& answer, DialogSeen* seen)
{
    answerDialog(answer, seen);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(seen->shown);
}
