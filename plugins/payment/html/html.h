/*
 * Declares the plug-in that replaces the data-entry step with a provider's web page. The public
 * slots are what FormExtractor calls on behalf of the page, while the private ones follow the
 * view's load and network signals.
 */
#pragma once

#include <paymentbase/paymentbase.h>

#include <common/pluginsinterface.h>

#include <QList>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslError>

class AbstractWgtQuestion;
class FormExtractor;
class HtmlPage;
class QAuthenticator;
class QDialog;
class QNetworkReply;
class QPushButton;
class QWebView;

// A provider's payment step as an HTML page of the payment-help folder,
// shown full screen with a Close button; the page talks to the kiosk through
// "formExtractor". No money, no receipt.
class Html : public PaymentBase, public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "html.json")
    Q_INTERFACES(PluginsInterface)

public:
    explicit Html(QObject* parent = nullptr);
    ~Html() override;

    QString paymentSchemaName() const override { return QStringLiteral("html"); }
    int pluginType() override { return Payment; }
    void prepareToStart() override;

    Q_INVOKABLE QWebView* view() const { return webView; }
    Q_INVOKABLE QWidget* pageWindow() const;
    Q_INVOKABLE QWidget* waitScreen() const;

public slots:
    // FormExtractor calls backClicked, finish, questionNoClicked and goToStep by name through
    // invokeMethod: a renamed slot still compiles but is no longer found at run time.
    void backClicked();
    void procceedClicked(QString text);
    void resetTimer();
    void finish();
    void print(QString text);
    QList<PaymentStep> overlappedSteps() override { return {PAYMENT_STEP_ENTERDATA}; }
    bool goToStep(PaymentStep step, bool forward) override;
    void questionNoClicked();

private slots:
    void populateJavaScriptWindowObject();
    void onLoadStarted();
    void onLoadFinished(bool finished);
    void onLoadProgress(int progress);
    void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);
    void onProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* authenticator);
    void onSslErrors(QNetworkReply* reply, const QList<QSslError>& errors);
    void onRefused(const QUrl& url);

private:
    void tearDown();
    // The wait screen's message and icon (an AbstractWgtQuestion::IconType).
    void showWait(const QString& text, int icon);
    void showWaitScreen();
    void connectView();

    QWebView* webView;
    // A child of webView, which deletes it.
    HtmlPage* page;
    // Null until prepareToStart; removed from the forms and deleted in the destructor.
    AbstractWgtQuestion* waitWidget;
    // Owns webView and closeButton through its layout.
    QDialog* pageDialog;
    QPushButton* closeButton;
    // Replaced at each new document; turns null by itself when the bridge is deleted.
    QPointer<FormExtractor> extractor;
    bool tornDown;
};
