#include "listview.h"

#include "ui_listview.h"

ListView::ListView(QWidget* parent)
    : QWidget(parent), ui(new Ui::ListView)
{
    ui->setupUi(this);
    connect(ui->pushButtonAdd, &QPushButton::clicked, this, &ListView::onPushButtonAddClicked);
    connect(ui->pushButtonRemoveLast, &QPushButton::clicked, this, &ListView::onPushButtonRemoveLastClicked);
    connect(ui->pushButtonClear, &QPushButton::clicked, this, &ListView::onPushButtonClearClicked);
}

ListView::~ListView()
{
    delete ui;
}

bool ListView::addItem(const QString& text)
{
    if (text.isEmpty())
        return false;
    m_items.append(text);
    ui->comboBox->addItem(text);
    return true;
}

bool ListView::removeLastItem()
{
    if (m_items.isEmpty())
        return false;
    m_items.removeLast();
    ui->comboBox->removeItem(ui->comboBox->count() - 1);
    return true;
}

bool ListView::clearItems()
{
    if (m_items.isEmpty())
        return false;
    m_items.clear();
    ui->comboBox->clear();
    return true;
}

void ListView::setItems(const QStringList& items)
{
    clearItems();
    for (const QString& text : items)
        addItem(text);
}

void ListView::onPushButtonAddClicked()
{
    if (!addItem(ui->lineEdit->text()))
        return;
    ui->lineEdit->clear();
    emit changed(m_items);
}

void ListView::onPushButtonRemoveLastClicked()
{
    if (removeLastItem())
        emit changed(m_items);
}

void ListView::onPushButtonClearClicked()
{
    if (clearItems())
        emit changed(m_items);
}
