#include "htmlpage.h"

#include "html.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QWebFrame>

FormExtractor::FormExtractor(Html* plugin)
    : QObject(nullptr), m_plugin(plugin)
{
}

void FormExtractor::backClicked()
{
    // After the page's script has returned: the plug-in tears the page down.
    if (m_plugin)
        QMetaObject::invokeMethod(m_plugin.data(), "backClicked", Qt::QueuedConnection);
}

void FormExtractor::procceedClicked(QString text)
{
    if (m_plugin)
        m_plugin->procceedClicked(text);
}

void FormExtractor::resetTimer()
{
    if (m_plugin)
        m_plugin->resetTimer();
}

void FormExtractor::finish()
{
    // After the page's script has returned: the plug-in tears the page down.
    if (m_plugin)
        QMetaObject::invokeMethod(m_plugin.data(), "finish", Qt::QueuedConnection);
}

void FormExtractor::print(QString text)
{
    if (m_plugin)
        m_plugin->print(text);
}

void FormExtractor::questionNoClicked()
{
    // After the page's script has returned: the plug-in tears the page down.
    if (m_plugin)
        QMetaObject::invokeMethod(m_plugin.data(), "questionNoClicked", Qt::QueuedConnection);
}

bool FormExtractor::goToStep(int step, bool forward)
{
    if (!m_plugin)
        return false;
    QMetaObject::invokeMethod(m_plugin.data(), "goToStep", Qt::QueuedConnection, Q_ARG(PaymentStep, PaymentStep(step)),
                              Q_ARG(bool, forward));
    return true;
}

HtmlPage::HtmlPage(const QString& folder, QObject* parent)
    : QWebPage(parent), m_folder(folder)
{
}

bool HtmlPage::isOwnFile(const QUrl& url) const
{
    if (!url.isLocalFile())
        return false;
    const QString root = QFileInfo(m_folder).canonicalFilePath();
    // A missing file is judged by its cleaned path, so that it fails to load
    // as a page of the folder does.
    const QFileInfo info(url.toLocalFile());
    const QString file = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

bool HtmlPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    // Frames inside a page and sub-resources are the page's own business.
    if (frame != mainFrame())
        return QWebPage::acceptNavigationRequest(frame, request, type);
    const QUrl url = request.url();
    const QString scheme = url.scheme().toLower();
    if (isOwnFile(url) || scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || url.toString() == QLatin1String("about:blank") || url.isEmpty())
        return QWebPage::acceptNavigationRequest(frame, request, type);
    emit refused(url);
    return false;
}
