/*
 * Packs the chosen days' logs into a report and copies it to a removable drive. onSendClick builds
 * the package and keeps its description in m_report; onSaveClick passes that on with the chosen
 * drive. An empty m_report means that there is nothing to save.
 */
#include "abstractlogsform.h"

#include <reportbuilder/reportbuilder.h>

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

AbstractLogsForm::~AbstractLogsForm()
{
    ReportBuilder::removeReport(m_report);
}

QStringList AbstractLogsForm::mediaRoots()
{
    // Unset and empty both give the default folders; a value of only colons gives no folders, so
    // no drive is offered.
    const QString named = qEnvironmentVariable("TARVIK_MEDIA_ROOTS");
    if (!named.isEmpty())
        return named.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
}

QStringList AbstractLogsForm::removableDrives()
{
    QStringList below;
    // The closing slash makes the prefix test match whole folder names: "/media/usb" passes for
    // "/media", while "/media2/usb" and "/media" itself do not.
    for (const QString& root : mediaRoots())
        below << QDir::cleanPath(root) + QLatin1Char('/');
    QStringList drives;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString root = s.rootPath();
        const bool underMedia = std::any_of(below.cbegin(), below.cend(),
                                            [&root](const QString& folder) { return root.startsWith(folder); });
        if (underMedia && s.isValid() && s.isReady() && !s.isReadOnly() && QFileInfo(root).isWritable())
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
        // Save is offered only once a package exists; after a failed prepare both buttons keep
        // their visibility.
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
    // m_report is not removed here, so Save can be pressed again after either result.
    if (ReportBuilder::saveReport(m_report, drive))
        onSaveOk();
    else
        onSaveError();
    setButtonsEnable(true);
    m_busy = false;
}
