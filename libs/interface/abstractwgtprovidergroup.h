#pragma once

#include <common/oneprvgrp.h>

#include <QList>
#include <QWidget>

// One provider group, page by page: its subgroups and providers on the
// mapped entry buttons.
class AbstractWgtProviderGroup : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtProviderGroup(QWidget* parent = nullptr);

    // An empty text hides the button.
    virtual void setProviderButton(QObject* button, QString text, QString iconPath, bool isGroup) = 0;
    virtual void setGroupInfo(QString name, QString iconPath) = 0;
    virtual void setPageInfo(int page, int count) = 0;
    // A slot, so that the forms object's language change reaches it.
public slots:
    virtual void updateTranslation() = 0;
public:

    void setMapping(QList<QObject*> buttons);
    // Shows the group's entries from page (counted from 1, kept within range).
    void setProviders(int groupId, const QList<OnePrvGrp>& entries, QString groupName, int page);

    int groupId() const { return m_groupId; }
    int currentPage() const { return m_page; }
    int pageCount() const;

public slots:
    void onNextPage();
    // On the first page: back to where the customer came from.
    void onPrevPage();
    void onMainMenu();

signals:
    void providerSelected(QString providerId, bool fromGroup, bool fromSearch);
    // A subgroup was chosen on page currentPage of group lastGroupId.
    void groupSelected2(qint32 groupId, qint32 lastGroupId, qint32 currentPage);
    void backClicked();
    void backToMainClicked();
    void resetFormTimeout(qint32 ms);
    void searchProviderClicked();

private:
    void showPage();
    void onEntryClicked(int index);

    QList<QObject*> m_buttons;
    QList<OnePrvGrp> m_entries;
    QString m_groupName;
    int m_groupId;
    int m_page;
};
