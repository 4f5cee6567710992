#include "orenenergoservicelistitem.h"

#include "orenenergolineedit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const int MaxTextLength = 10;
}

OrenEnergoServiceListItem::OrenEnergoServiceListItem(QWidget* parent)
    : QWidget(parent), checkBox(new QCheckBox(this)), nameLabel(new QLabel(this)), prefixLabel(new QLabel(this)),
      lineEdit(new OrenEnergoLineEdit(this)), suffixLabel(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setFixedSize(37, 34);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    nameLabel->setTextFormat(Qt::PlainText);   // names come from the catalogue
    prefixLabel->setObjectName(QStringLiteral("prefixLabel"));
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    // At least as wide as ever; wider where the placeholder needs it.
    lineEdit->setFixedHeight(34);
    lineEdit->setMinimumWidth(250);
    lineEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lineEdit->setPlaceholderText(tr("Enter amount or leave it blank"));
    suffixLabel->setObjectName(QStringLiteral("suffixLabel"));
    layout->addWidget(checkBox);
    layout->addWidget(nameLabel);
    layout->addWidget(prefixLabel);
    layout->addWidget(lineEdit);
    layout->addWidget(suffixLabel);
    connect(lineEdit, &OrenEnergoLineEdit::focused, this, &OrenEnergoServiceListItem::focused);
    connect(lineEdit, &QLineEdit::textChanged, this, &OrenEnergoServiceListItem::onLineEditValueTextChanged);
    connect(checkBox, &QCheckBox::clicked, this, &OrenEnergoServiceListItem::activeChanged);
    setNormalStyle();
}

bool OrenEnergoServiceListItem::isActive() const
{
    return checkBox->isChecked();
}

void OrenEnergoServiceListItem::setActive(bool active)
{
    lineEdit->setEnabled(active);
    nameLabel->setEnabled(active);
    checkBox->setChecked(active);
}

double OrenEnergoServiceListItem::amount() const
{
    QString text = lineEdit->text();
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

void OrenEnergoServiceListItem::setAmount(double amount)
{
    if (amount > 0)
        lineEdit->setText(groupDigits(QString::number(amount, 'g', 6)));
    else
        lineEdit->clear();
}

void OrenEnergoServiceListItem::setName(const QString& name)
{
    nameLabel->setText(name);
}

void OrenEnergoServiceListItem::setCurrencyPrefix(const QString& prefix)
{
    prefixLabel->setText(prefix);
}

void OrenEnergoServiceListItem::setCurrencySuffix(const QString& suffix)
{
    suffixLabel->setText(suffix);
}

QString OrenEnergoServiceListItem::text() const
{
    return lineEdit->text();
}

QString OrenEnergoServiceListItem::groupDigits(QString text)
{
    for (int i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(' '));
    return text;
}

void OrenEnergoServiceListItem::insertKey(const QString& key)
{
    bool number = false;
    key.toDouble(&number);
    if (!number)
        return;
    if (lineEdit->text().isEmpty() && key == QLatin1String("0"))
        return;
    lineEdit->insert(key);
    QString text = lineEdit->text();
    text.remove(QLatin1Char(' '));
    lineEdit->setText(groupDigits(text));
}

void OrenEnergoServiceListItem::backspace()
{
    QString text = lineEdit->text();
    text.remove(QLatin1Char(' '));
    text.chop(1);
    lineEdit->setText(groupDigits(text));
}

void OrenEnergoServiceListItem::setFocusedStyle()
{
    lineEdit->setStyleSheet(
        QStringLiteral("border: 3px solid #5d0506; font-size: 17px; font-style: normal; font-weight: bold; "));
    lineEdit->setFocus(Qt::OtherFocusReason);
}

void OrenEnergoServiceListItem::setNormalStyle()
{
    lineEdit->setStyleSheet(
        QStringLiteral("border: 1px solid #cccccc; font-size: 17px; font-style: italic; font-weight: bold; "));
}

void OrenEnergoServiceListItem::onLineEditValueTextChanged(QString text)
{
    if (text.size() > MaxTextLength) {
        text.chop(1);
        lineEdit->setText(text);
    }
}
