#pragma once

#include <QDir>
#include <QWidget>

// Keeps a picture of a screen as a test artefact (QDEFAULT_SCREENSHOTS names
// the folder); the checks themselves read widget state, not pixels.
inline bool saveScreenshot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("QDEFAULT_SCREENSHOTS");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    w->ensurePolished();
    return w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

#if QDEFAULT_LAYOUT == 15
const QString layoutSuffix = QStringLiteral("15");
#else
const QString layoutSuffix = QStringLiteral("17");
#endif
