#pragma once

#include <common/collector.h>

#include <QString>

class AbstractAdminHelper;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QWidget;

// The collectors page both skins' settings editors show: the two built-in
// collectors in rows 0 and 1, the others after them, an editor panel, and
// every change handed to the service helper at once. The page keeps its own
// copy of the list so that it shows a change without asking for the list
// again; it shows only what the store kept.
class CollectorsPage
{
public:
    struct Widgets
    {
        QListWidget* list;
        QWidget* editor;
        QAbstractButton* add;
        QAbstractButton* edit;
        QAbstractButton* remove;
        QLineEdit* name;
        QLineEdit* phone;
        QLineEdit* password;
        QCheckBox* isAdmin;
        QAbstractButton* showPassword;
    };

    explicit CollectorsPage(const Widgets& widgets);

    // The first record with the id, else the empty record (id -2).
    Collector collectorById(int id) const;
    static QString rowText(const Collector& c);
    const QList<Collector>& collectors() const { return m_collectors; }
    int editedRow() const { return m_editedRow; }

    // The page's slots: the list from the service menu, a row chosen, Add,
    // Edit, "show", Apply (the helper's refusal keeps the editor with its
    // texts and changes nothing), Cancel and Remove (after a question).
    void setList(const QList<Collector>& list);
    void select(int row);
    void startAdding();
    void startEditing();
    void showPassword();
    void apply(AbstractAdminHelper* helper, QWidget* messageParent);
    void cancel();
    void remove(AbstractAdminHelper* helper);
    // Writes every row's text again from the page's copy.
    void retextRows();

private:
    void addRow(const Collector& c);
    void setListButtons(bool enabled);
    void openEditor();

    Widgets w;
    QList<Collector> m_collectors;
    int m_editedRow = -1;
};
