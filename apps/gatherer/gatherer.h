#pragma once

#include <interface/abstractlogsform.h>
#include <translator/translator.h>

#include <QMap>
#include <QPointer>
#include <QWidget>


// The log collector: with arguments it packs the logs of some days onto a
// drive and prints one result line; without them it shows the logs screen in
// a window of its own. Either way ends through exit().
class Gatherer : public QWidget
{
    Q_OBJECT
public:
    explicit Gatherer(QWidget* parent = nullptr);
    ~Gatherer() override;

    void showLogsForm();
    void collectLogs(int argc, char** argv);

    AbstractLogsForm* logsForm() const { return m_logsForm; }
    const Translator& translator() const { return m_translator; }

    // The result line of a report saved (or not) to the target as typed,
    // naming the logs left out as unreadable and the links left out as
    // their targets lie outside the logs folder.
    static QString resultLine(const QMap<QString, QString>& report, const QString& disk, bool saved,
                              const QStringList& skipped = QStringList(),
                              const QStringList& outsideLinks = QStringList());
    // Where a report for the target as typed is saved: a drive letter gets ":/".
    static QString savePath(const QString& disk);

private slots:
    void exit();
    void showParamsError();
    bool parseParams(int& argc, char** argv, int& days, QString& disk);

private:
    Translator m_translator;
    QPointer<AbstractLogsForm> m_logsForm;
};
