#include "collectorspage.h"

#include <interface/abstractadminhelper.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>

namespace {

// The page's texts belong to the editors' own catalogues.
QString text(const char* source)
{
    return QCoreApplication::translate("SettingsForm", source);
}

const char* const AddTitle = QT_TRANSLATE_NOOP("SettingsForm", "Add inspector");
const char* const EditTitle = QT_TRANSLATE_NOOP("SettingsForm", "Edit inspector");
const char* const NotSaved = QT_TRANSLATE_NOOP("SettingsForm", "The inspector was not saved.");
const char* const DeleteTitle = QT_TRANSLATE_NOOP("SettingsForm", "Delete inspector");
const char* const DeleteQuestion = QT_TRANSLATE_NOOP("SettingsForm", "Are you sure you want to delete");

}

CollectorsPage::CollectorsPage(const Widgets& widgets) : w(widgets)
{
}

Collector CollectorsPage::collectorById(int id) const
{
    for (const Collector& c : m_collectors)
        if (c.id == id)
            return c;
    return Collector();
}

QString CollectorsPage::rowText(const Collector& c)
{
    return (c.isAdmin ? QStringLiteral("(A) ") : QStringLiteral("(E) ")) + c.name;
}

void CollectorsPage::addRow(const Collector& c)
{
    auto* item = new QListWidgetItem(rowText(c));
    item->setData(Qt::UserRole, c.id);
    w.list->addItem(item);
}

void CollectorsPage::setListButtons(bool enabled)
{
    for (QAbstractButton* b : {w.add, w.edit, w.remove})
        b->setEnabled(enabled);
}

void CollectorsPage::setList(const QList<Collector>& list)
{
    m_collectors = list;
    w.list->clear();
    addRow(collectorById(Collector::DefaultAdminId));
    addRow(collectorById(Collector::DefaultCollectorId));
    for (const Collector& c : m_collectors)
        if (c.id != Collector::DefaultAdminId && c.id != Collector::DefaultCollectorId)
            addRow(c);
    w.list->setCurrentRow(0);
    w.editor->hide();
    setListButtons(true);
}

void CollectorsPage::select(int row)
{
    if (w.editor->isHidden())
        w.remove->setEnabled(row > 1);
}

void CollectorsPage::openEditor()
{
    setListButtons(false);
    w.editor->show();
    w.showPassword->setChecked(false);
    w.password->setEchoMode(QLineEdit::Password);
    w.isAdmin->setFocus(Qt::OtherFocusReason);
}

void CollectorsPage::startAdding()
{
    m_editedRow = -1;
    w.name->clear();
    w.phone->clear();
    w.password->clear();
    w.isAdmin->setChecked(false);
    openEditor();
}

void CollectorsPage::startEditing()
{
    m_editedRow = w.list->currentRow();
    QListWidgetItem* item = w.list->currentItem();
    const Collector c = collectorById(item ? item->data(Qt::UserRole).toInt() : int(Collector::NoCollectorId));
    w.name->setText(c.name);
    w.phone->setText(c.phone);
    w.password->setText(c.password);
    w.isAdmin->setChecked(c.isAdmin);
    openEditor();
}

void CollectorsPage::showPassword()
{
    w.password->setEchoMode(w.showPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void CollectorsPage::apply(AbstractAdminHelper* helper, QWidget* messageParent)
{
    // An edit starts from the page's copy, so the record that replaces it
    // differs only in the four fields of the panel.
    Collector c;
    QListWidgetItem* edited = m_editedRow >= 0 ? w.list->item(m_editedRow) : nullptr;
    if (edited)
        c = collectorById(edited->data(Qt::UserRole).toInt());
    c.isAdmin = w.isAdmin->isChecked();
    c.name = w.name->text();
    c.phone = w.phone->text();
    c.password = w.password->text();

    if (m_editedRow < 0) {
        if (!helper || !helper->addCollector(c)) {
            QMessageBox::warning(messageParent, text(AddTitle), text(NotSaved));
            return;
        }
        m_collectors << c;
        addRow(c);
    } else {
        if (!helper || !helper->editCollector(c)) {
            QMessageBox::warning(messageParent, text(EditTitle), text(NotSaved));
            return;
        }
        for (Collector& stored : m_collectors) {
            if (stored.id == c.id) {
                stored = c;
                break;
            }
        }
        if (edited)
            edited->setText(rowText(c));
    }
    cancel();
}

void CollectorsPage::cancel()
{
    setListButtons(true);
    w.editor->hide();
    w.list->setFocus();
}

void CollectorsPage::remove(AbstractAdminHelper* helper)
{
    QListWidgetItem* item = w.list->currentItem();
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    if (id == Collector::DefaultAdminId || id == Collector::DefaultCollectorId)
        return;
    const QString question =
        text(DeleteQuestion) + QStringLiteral(" \"") + item->text() + QStringLiteral("\"?");
    if (QMessageBox::question(nullptr, text(DeleteTitle), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    for (int i = 0; i < m_collectors.size(); ++i) {
        if (m_collectors.at(i).id == id) {
            m_collectors.removeAt(i);
            break;
        }
    }
    delete w.list->takeItem(w.list->currentRow());
    w.list->setCurrentRow(0);
    if (helper)
        helper->removeCollector(id);
}

void CollectorsPage::retextRows()
{
    for (int row = 0; row < w.list->count(); ++row) {
        QListWidgetItem* item = w.list->item(row);
        item->setText(rowText(collectorById(item->data(Qt::UserRole).toInt())));
    }
}
