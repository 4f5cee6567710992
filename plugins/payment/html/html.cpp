/*
 * Shows a provider's local HTML page in a WebKit view in place of the data-entry step and lets the
 * page's script end or cancel the payment. goToStep turns the provider id into a file of the help
 * folder and starts the load; the view's load signals then swap between the wait screen and
 * pageDialog, which holds the view and the Close button. Pages of that folder get a FormExtractor,
 * whose calls come back to the slots here. prepareToStart has to run before a page is shown, since
 * it creates the wait screen. Leaving goes through tearDown first, then finished() or cancel().
 */
#include "html.h"

#include "htmlpage.h"

#include <common/applicationpaths.h>
#include <common/paymentdata.h>
#include <common/settings.h>
#include <interface/abstractforms.h>
#include <interface/abstractwgtquestion.h>

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>
#include <QWebView>

namespace {
// Sent with resetDeadTimer while a page loads or is in use: one minute, begun anew at every sign
// of activity.
const int PageTimeoutMs = 60000;
// An error message has nothing to wait for, so it gets 10 seconds instead of 60.
const int ErrorTimeoutMs = 10000;
}

// The catalogues belong to the object's life, not the file's.
static void registerResources(bool on)
{
    // Qt's resource macros declare an outside function and do not work inside a namespace, so this
    // function stands apart from the anonymous one above.
    if (on)
        Q_INIT_RESOURCE(html_languages);
    else
        Q_CLEANUP_RESOURCE(html_languages);
}

Html::Html(QObject* parent)
    : PaymentBase(parent), webView(new QWebView), page(nullptr), waitWidget(nullptr), pageDialog(new QDialog),
      closeButton(nullptr), tornDown(false)
{
    currentStep = PAYMENT_STEP_INIT;
    // Outside a kiosk (a developer's bench) there are no paths: the page
    // then opens no file and keeps no cache.
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    // The view is the page's parent and deletes it. With the empty folder isOwnFile answers false
    // for every URL, so no local file opens.
    page = new HtmlPage(paths ? paths->payHelpPath() : QString(), webView);
    webView->setPage(page);
    const QString cache = paths ? paths->webcashePath() : QString();
    if (!cache.isEmpty()) {
        QDir().mkpath(cache);
        auto* disk = new QNetworkDiskCache(webView);
        disk->setCacheDirectory(cache);
        page->networkAccessManager()->setCache(disk);
        // The static QWebSettings calls here apply to every view of the process; the local storage
        // path below is set on this view alone.
        QWebSettings::setOfflineStoragePath(cache);
        QWebSettings::setOfflineStorageDefaultQuota(1000000);
        QWebSettings::setOfflineWebApplicationCachePath(cache);
        QWebSettings::setOfflineWebApplicationCacheQuota(1000000);
        // In bytes: 1 MB kept at least and 10 MB at most for objects no page uses any more, 20 MB
        // for the whole memory cache.
        QWebSettings::setObjectCacheCapacities(1000000, 10000000, 20000000);
        QWebSettings::setMaximumPagesInCache(1000000);
        QWebSettings::setIconDatabasePath(cache);
        webView->settings()->setLocalStoragePath(cache);
    }
    // Browser plug-ins stay off: pages are the provider's, not ours to extend.
    webView->settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    page->currentFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAsNeeded);
    page->currentFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAsNeeded);
    connectView();
    connect(page, &HtmlPage::refused, this, &Html::onRefused);

    closeButton = new QPushButton(tr("Close"));
    // Room for the caption at the sheet's font in each language, as the skins' bottom keys.
    closeButton->setMinimumSize(300, 100);
    closeButton->setStyleSheet(QStringLiteral(
        "QPushButton { border-image: url(:/icons/big/bottom_button.png);  margin: 0px; padding: 0px; "
        "background-color: transparent; border: 0px;  color:white; font: 75 32pt \"Arial\";}"));
    // Close on the page and Close on the wait screen share one slot, so both cancel in the same
    // way.
    connect(closeButton, &QPushButton::clicked, this, &Html::questionNoClicked);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(closeButton);
    row->addStretch();
    auto* column = new QVBoxLayout;
    column->addWidget(webView);
    column->addLayout(row);
    // Setting the layout makes the view and the button children of the dialog; deleting the dialog
    // later frees both, and the page with them.
    pageDialog->setLayout(column);
    pageDialog->hide();
    registerResources(true);
}

Html::~Html()
{
    // A program that never deleted the plug-in (a developer's bench) has it
    // deleted as its library unloads, after the application went: widgets
    // can no longer be torn down then, and the process is ending anyway.
    if (!QCoreApplication::instance()) {
        registerResources(false);
        return;
    }
    // The wait screen is not part of pageDialog. It is taken out of the main window's forms first,
    // so that they do not keep a deleted widget.
    if (waitWidget) {
        if (forms)
            forms->removeWidget(waitWidget);
        delete waitWidget;
        waitWidget = nullptr;
    }
    // Signals are cut before stop() and the blank page: a late loadFinished would otherwise run
    // onLoadFinished on a half-destroyed object.
    webView->disconnect();
    page->disconnect();
    webView->stop();
    webView->setHtml(QString(), QUrl());
    webView->history()->clear();
    // The bridge has no parent and WebKit does not own it, so it is deleted by hand; the QPointer
    // makes this harmless when there is none.
    delete extractor.data();
    delete pageDialog;
    // WebKit keeps decoded pages and images process-wide: one payment's
    // page must not stay for the rest of the kiosk's day.
    QWebSettings::clearMemoryCaches();
    registerResources(false);
}

QWidget* Html::pageWindow() const
{
    return pageDialog;
}

QWidget* Html::waitScreen() const
{
    return waitWidget;
}

void Html::connectView()
{
    // WebKit clears the script's window object for each new document, so the bridge has to be
    // added again at this signal, not once at the start.
    connect(page->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, &Html::populateJavaScriptWindowObject);
    connect(webView, &QWebView::loadFinished, this, &Html::onLoadFinished);
    connect(webView, &QWebView::loadStarted, this, &Html::onLoadStarted);
    connect(webView, &QWebView::loadProgress, this, &Html::onLoadProgress);
    // The connections to resetTimer carry no data of interest: they are signs that the customer or
    // the page is active and keep the kiosk from timing out.
    connect(webView, &QWebView::iconChanged, this, &Html::resetTimer);
    connect(webView, &QWebView::linkClicked, this, &Html::resetTimer);
    connect(webView, &QWebView::selectionChanged, this, &Html::resetTimer);
    connect(webView, &QWebView::titleChanged, this, &Html::resetTimer);
    connect(webView, &QWebView::urlChanged, this, &Html::resetTimer);
    connect(page, &QWebPage::microFocusChanged, this, &Html::resetTimer);
    QNetworkAccessManager* network = page->networkAccessManager();
    connect(network, &QNetworkAccessManager::authenticationRequired, this, &Html::onAuthenticationRequired);
    connect(network, &QNetworkAccessManager::proxyAuthenticationRequired, this, &Html::onProxyAuthenticationRequired);
    connect(network, &QNetworkAccessManager::sslErrors, this, &Html::onSslErrors);
}

void Html::prepareToStart()
{
    // The skin's question screen is the wait screen: its message and a Close
    // button whose press cancels.
    waitWidget = forms->createWgtQuestion();
    // This sets the text and icon only; the screen comes up later, in showWaitScreen.
    showWait(tr("Wait! Loading data (%1%)").arg(0), AbstractWgtQuestion::Information);
    waitWidget->setWindowFlags(waitWidget->windowFlags() | Qt::FramelessWindowHint);
    connect(waitWidget, &AbstractWgtQuestion::noClicked, this, &Html::questionNoClicked);

    using namespace Setting;
    Settings* s = Settings::instance();
    if (s->getValue<proxy>(proxy::useProxy).toInt() == 0)
        return;
    const QString host = s->getValue<proxy>(proxy::host).toString();
    const int port = s->getValue<proxy>(proxy::port).toInt();
    log(QStringLiteral("Setting proxy ") + host + QLatin1Char(':') + QString::number(port));
    // The user and password go into the proxy object but not into the log line above.
    QNetworkProxy p(QNetworkProxy::HttpProxy, host, quint16(port), s->getValue<proxy>(proxy::user).toString(),
                    s->getValue<proxy>(proxy::password).toString());
    p.setCapabilities(QNetworkProxy::TunnelingCapability | QNetworkProxy::CachingCapability
                      | QNetworkProxy::HostNameLookupCapability);
    // The page's own manager gets the proxy directly; the application proxy covers the process's
    // other connections that set none of their own.
    page->networkAccessManager()->setProxy(p);
    QNetworkProxy::setApplicationProxy(p);
}

void Html::showWait(const QString& text, int icon)
{
    // Nothing to update before prepareToStart has created the screen.
    if (!waitWidget)
        return;
    waitWidget->setQuestion(text, tr("Close"), true, QString(), false);
    // One icon: a question screen shows none chosen as all of them at once.
    waitWidget->setIcon(icon);
}

void Html::showWaitScreen()
{
    // A page of the main window, as the kiosk's own questions: the skin
    // draws the question for the main window's page, not for the display.
    if (waitWidget)
        forms->setAndShowCentralWidget(waitWidget);
    pageDialog->hide();
}

bool Html::goToStep(PaymentStep step, bool)
{
    log(QStringLiteral("Go to payment step ") + paymentStepToStr(step));
    currentStep = step;
    // Without payment data the id is empty, fails the pattern below and ends on the error screen.
    const QString id = paymentData ? paymentData->provider.id : QString();
    // Only a bare id names a file of the folder.
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // An id such as "shop_12" passes; "../x", "a.b" or an empty one does not, so the id can't lead
    // out of the folder.
    if (!bare.match(id).hasMatch()) {
        log(QStringLiteral("Provider id does not name a page: ") + id);
        showWait(tr("Error while loading data!"), AbstractWgtQuestion::Error);
        showWaitScreen();
        emit resetDeadTimer(ErrorTimeoutMs);
        return true;
    }
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (!paths) {
        log(QStringLiteral("No pages outside a kiosk: the application paths are not set"));
        showWait(tr("Error while loading data!"), AbstractWgtQuestion::Error);
        showWaitScreen();
        return true;
    }
    // The id is joined straight to the folder, so payHelpPath() has to end with a slash: folder
    // "help/" and id "shop_12" give "help/shop_12.html".
    const QString path = paths->payHelpPath() + id + QStringLiteral(".html");
    // The load is asynchronous: true below means it was started, and onLoadFinished learns how it
    // ended.
    webView->load(QUrl::fromLocalFile(path));
    showWaitScreen();
    return true;
}

void Html::populateJavaScriptWindowObject()
{
    // A fresh bridge per page, and only for the folder's own pages.
    delete extractor.data();
    QWebFrame* frame = page->mainFrame();
    // The requested URL decides. An http(s) page may be shown, but gets no bridge, and the one of
    // the page before it is already deleted.
    if (!page->isOwnFile(frame->requestedUrl()))
        return;
    extractor = new FormExtractor(this);
    // QtOwnership leaves deletion to this class; script garbage collection will not delete the
    // object.
    frame->addToJavaScriptWindowObject(QStringLiteral("formExtractor"), extractor.data(), QWebFrame::QtOwnership);
}

void Html::onLoadStarted()
{
    log(QStringLiteral("Web page loading started!"));
    // Runs for links followed inside the page as well, so the old page is hidden until the new one
    // is complete.
    showWaitScreen();
}

void Html::onLoadProgress(int progress)
{
    showWait(tr("Wait! Loading data (%1%)").arg(progress), AbstractWgtQuestion::Information);
    emit resetDeadTimer(PageTimeoutMs);
}

void Html::onLoadFinished(bool finished)
{
    if (finished) {
        log(QStringLiteral("Web page loading finished!"));
        // The page appears only after a successful load; the wait screen is hidden once the dialog
        // is up.
        forms->showWidgetFullScreen(pageDialog);
        if (waitWidget)
            waitWidget->hide();
        emit resetDeadTimer(PageTimeoutMs);
    } else {
        log(QStringLiteral("Web page loading NOT finished!"));
        // The wait screen is still showing from onLoadStarted, so changing its text and icon is
        // enough.
        showWait(tr("Error while loading data!"), AbstractWgtQuestion::Error);
        emit resetDeadTimer(ErrorTimeoutMs);
    }
}

void Html::onAuthenticationRequired(QNetworkReply*, QAuthenticator*)
{
    // The authenticator is left unfilled, which makes Qt end the request with an authentication
    // error.
    log(QStringLiteral("Auth request!"));
}

void Html::onProxyAuthenticationRequired(const QNetworkProxy&, QAuthenticator*)
{
    log(QStringLiteral("Proxy auth request!"));
}

void Html::onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors)
{
    // The errors are logged and not ignored: without ignoreSslErrors() Qt fails the reply.
    QStringList texts;
    for (const QSslError& e : errors)
        texts << e.errorString();
    log(QStringLiteral("Ssl errors! ") + texts.join(QStringLiteral("; ")) + QStringLiteral(" (") + reply->url().toString() + QLatin1Char(')'));
}

void Html::onRefused(const QUrl& url)
{
    log(QStringLiteral("Page refused: ") + url.toString());
}

void Html::tearDown()
{
    tornDown = true;
    // Disconnecting comes before the blank page, whose own loadFinished would otherwise bring the
    // dialog back to the screen.
    webView->disconnect();
    page->disconnect(this);
    page->mainFrame()->disconnect(this);
    webView->setHtml(QString(), QUrl());
    pageDialog->hide();
}

void Html::backClicked()
{
    log(QStringLiteral("Cancel!"));
    // The page is blank and its signals are cut before cancel() goes out.
    tearDown();
    emit cancel();
}

void Html::procceedClicked(QString text)
{
    // The text is logged and nothing else happens; the payment stays at its step.
    log(QStringLiteral("Procceed stub! Text: ") + text);
}

void Html::resetTimer()
{
    emit resetDeadTimer(PageTimeoutMs);
}

void Html::finish()
{
    log(QStringLiteral("Finish!"));
    // As in backClicked, but the payment ends with finished() instead of cancel().
    tearDown();
    emit finished();
}

void Html::print(QString text)
{
    log(QStringLiteral("Print from html prugin form are not enable! Text: ") + text);
}

void Html::questionNoClicked()
{
    log(QStringLiteral("Cancel by user!"));
    // Reached from both Close buttons and, as a queued call, from the page's script.
    tearDown();
    emit cancel();
}
