#pragma once

#include <QPointer>
#include <QWebPage>

class Html;

// What a provider's page reaches of the plug-in: the seven calls, nothing of
// QObject beyond what WebKit always shows. A new one per page.
class FormExtractor : public QObject
{
    Q_OBJECT
public:
    explicit FormExtractor(Html* plugin);

public slots:
    void backClicked();
    void procceedClicked(QString text);
    void resetTimer();
    void finish();
    void print(QString text);
    void questionNoClicked();
    bool goToStep(int step, bool forward);

private:
    QPointer<Html> m_plugin;
};

// The page of the plug-in's view: top-level loads only of files inside the
// payment-help folder and of http(s) pages; others are refused, the page stays.
class HtmlPage : public QWebPage
{
    Q_OBJECT
public:
    HtmlPage(const QString& folder, QObject* parent = nullptr);

    // Whether the URL is a local file inside the folder, by canonical path.
    bool isOwnFile(const QUrl& url) const;

signals:
    void refused(QUrl url);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;

private:
    QString m_folder;
};
