#include "abstractlogsform.h"

#include <reportbuilder/reportbuilder.h>

#include <QStorageInfo>

AbstractLogsForm::~AbstractLogsForm()
{
    ReportBuilder::removeReport(m_report);
}

QStringList AbstractLogsForm::removableDrives()
{
    QStringList drives;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString root = s.rootPath();
        if (s.isValid() && s.isReady() && !s.isReadOnly()
                && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
                    || root.startsWith(QLatin1String("/mnt/"))))
            drives << root;
    }
    drives.sort();
    return drives;
}

void AbstractLogsForm::init()
{
    ReportBuilder::removeReport(m_report);
    setDrives(removableDrives());
}

void AbstractLogsForm::onBackClick()
{
    if (m_busy)
        return;
    ReportBuilder::removeReport(m_report);
    emit backClicked();
}

void AbstractLogsForm::onSendClick()
{
    if (m_busy)
        return;
    m_busy = true;
    setButtonsEnable(false);
    ReportBuilder::removeReport(m_report);
    m_report = ReportBuilder::makeReport(getDaysChecked(), getCommentText());
    if (m_report.isEmpty()) {
        onPrepareError();
    } else {
        onPrepareOk(m_report.value(QStringLiteral("size")));
        setSendVisible(false);
        setSaveVisible(true);
    }
    setButtonsEnable(true);
    m_busy = false;
}

void AbstractLogsForm::onSaveClick()
{
    if (m_busy)
        return;
    const QString drive = getDriveChecked();
    if (m_report.isEmpty() || drive.isEmpty()) {
        onSaveError();
        return;
    }
    m_busy = true;
    setButtonsEnable(false);
    if (ReportBuilder::saveReport(m_report, drive))
        onSaveOk();
    else
        onSaveError();
    setButtonsEnable(true);
    m_busy = false;
}
