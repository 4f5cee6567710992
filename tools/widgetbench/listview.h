#pragma once

#include <QStringList>
#include <QWidget>

namespace Ui {
class ListView;
}

// Editor of a string list: the combo box shows the items, the buttons add,
// remove the last and clear them.
class ListView : public QWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // These four change the list without a signal; an empty text is refused.
    bool addItem(const QString& text);
    bool removeLastItem();
    bool clearItems();
    void setItems(const QStringList& items);

    QStringList items() const { return m_items; }
    Ui::ListView* form() const { return ui; }

signals:
    // The whole list after a change made through the buttons.
    void changed(QStringList items);

private slots:
    void onPushButtonAddClicked();
    void onPushButtonRemoveLastClicked();
    void onPushButtonClearClicked();

private:
    Ui::ListView* ui;
    QStringList m_items;
};
