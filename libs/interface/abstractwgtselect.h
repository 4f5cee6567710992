#pragma once

#include <common/group.h>
#include <common/paymentattribute.h>

#include <QList>
#include <QWidget>

// The main menu: favourite providers and pages of provider groups.
class AbstractWgtSelect : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtSelect(QWidget* parent = nullptr);

    virtual void setButtonIcon(QObject* button, QString imagePath) = 0;
    virtual void setGroupButton(QObject* button, QString iconPath, QString name) = 0;
    virtual void setNextPageEnabled(bool enabled) = 0;
    virtual void setPrevPageEnabled(bool enabled) = 0;
    // Numbers of the first and last group shown (from 1) and of all groups.
    virtual void setPageInfo(int first, int last, int total) = 0;
    virtual void setGroupPageVisible(bool visible) = 0;

    // The buttons, in screen order; a press on one selects what it shows.
    void setMapping(QList<QObject*> favoriteButtons, QList<QObject*> groupButtons);
    void setProviderGroups(QList<Group> groups);
    // One attribute per provider: name the provider id, value its name.
    void setFavoriteProviders(const PaymentAttributeList& providers);
    // Back to the first group page.
    void reset();

    int currentPage() const { return m_page; }

public slots:
    virtual void setDispetcherInfo(QString html) = 0;
    virtual void updateTranslation() = 0;

    void onNextPageClick();
    void onPrevPageClick();

signals:
    void providerSelected(QString providerId, bool fromGroup, bool fromSearch);
    void groupSelected(qint32 groupId);
    void paymentInfoClicked();
    void terminalInfoClicked();
    void searchProviderClicked();
    void resetFormTimeout(qint32 ms);

private:
    void showGroups();
    int pageCount() const;
    void onFavoriteClicked(int index);
    void onGroupClicked(int index);

    QList<QObject*> m_favoriteButtons;
    QList<QObject*> m_groupButtons;
    QList<Group> m_groups;
    PaymentAttributeList m_favorites;
    int m_page;
};
