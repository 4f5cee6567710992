#include "abstractorenenergoservicelist.h"

#include "orenenergoservicelistitem.h"

#include <common/currencyutility.h>

#include <QAbstractButton>
#include <QVBoxLayout>

namespace {
const int ChoiceTimeoutMs = 120000;
const int ActiveTimeoutMs = 60000;
}

AbstractOrenEnergoServiceList::AbstractOrenEnergoServiceList(AbstractKeyboard* keyboardWidget, QWidget* parent)
    : QWidget(parent), currencyId(0), keyboard(keyboardWidget), itemsLayout(new QVBoxLayout), currentItem(nullptr)
{
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    itemsLayout->setSpacing(0);
    itemsLayout->setSizeConstraint(QLayout::SetMinimumSize);
    if (keyboard) {
        connect(keyboard, &AbstractKeyboard::userActive, this, &AbstractOrenEnergoServiceList::onUserActive);
        connect(keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &AbstractOrenEnergoServiceList::onKeyboardKeyClicked);
        connect(keyboard, &AbstractKeyboard::actionButtonClicked, this, &AbstractOrenEnergoServiceList::onActionButtonClicked);
        connect(keyboard, &AbstractKeyboard::clearClicked, this, &AbstractOrenEnergoServiceList::onBackspase);
        connect(keyboard, &AbstractKeyboard::cancelClicked, this, &AbstractOrenEnergoServiceList::backClicked);
    }
}

AbstractOrenEnergoServiceList::~AbstractOrenEnergoServiceList()
{
    delete keyboard;
}

QString AbstractOrenEnergoServiceList::formatAmount(QString text)
{
    return OrenEnergoServiceListItem::groupDigits(text);
}

void AbstractOrenEnergoServiceList::setServices(const QList<OrenEnergoService>& services)
{
    currentItem = nullptr;
    for (auto it = items.begin(); it != items.end(); it = items.erase(it)) {
        itemsLayout->removeWidget(it.key());
        it.key()->hide();
        it.key()->deleteLater();
    }
    for (const OrenEnergoService& s : services) {
        auto* row = new OrenEnergoServiceListItem;
        row->setName(s.name);
        row->setActive(s.enabled);
        row->setAmount(s.amount);
        row->setCurrencyPrefix(CurrencyUtility::getCurrencyPrefix(currencyId));
        row->setCurrencySuffix(CurrencyUtility::getCurrencySuffix(currencyId));
        connect(row, &OrenEnergoServiceListItem::activeChanged, this, &AbstractOrenEnergoServiceList::onActiveChanged);
        connect(row, &OrenEnergoServiceListItem::focused, this, &AbstractOrenEnergoServiceList::onFocused);
        itemsLayout->addWidget(row);
        items.insert(row, s);
    }
    updateTotalAmount();
}

void AbstractOrenEnergoServiceList::setCurrencyId(int id)
{
    currencyId = id;
}

double AbstractOrenEnergoServiceList::totalAmount()
{
    double total = 0;
    for (const OrenEnergoService& s : qAsConst(items))
        if (s.enabled && s.amount > 0)
            total += s.amount;
    return total;
}

QList<OrenEnergoServiceListItem*> AbstractOrenEnergoServiceList::rows() const
{
    QList<OrenEnergoServiceListItem*> list;
    for (int i = 0; i < itemsLayout->count(); ++i)
        if (auto* row = qobject_cast<OrenEnergoServiceListItem*>(itemsLayout->itemAt(i)->widget()))
            list << row;
    return list;
}

void AbstractOrenEnergoServiceList::attachForm(QAbstractButton* next, QAbstractButton* back, QWidget* keyboardFrame,
                                               QLayout* keyboardLayout)
{
    connect(next, &QAbstractButton::clicked, this, &AbstractOrenEnergoServiceList::nextClicked);
    connect(back, &QAbstractButton::clicked, this, &AbstractOrenEnergoServiceList::backClicked);
    if (keyboard) {
        // The keyboard whole inside the frame's border and the layout's margins.
        keyboardFrame->setFixedSize(
            keyboard->size().grownBy(keyboardFrame->contentsMargins() + keyboardLayout->contentsMargins()));
        keyboardLayout->addWidget(keyboard);
    }
}

QString AbstractOrenEnergoServiceList::totalText(const QString& caption)
{
    return QStringLiteral("%1: %2 %3 %4")
        .arg(caption, CurrencyUtility::getCurrencyPrefix(currencyId),
             formatAmount(QString::number(totalAmount(), 'g', 6)), CurrencyUtility::getCurrencySuffix(currencyId));
}

void AbstractOrenEnergoServiceList::onUserActive()
{
    emit resetFormTimeout(ActiveTimeoutMs);
}

void AbstractOrenEnergoServiceList::onActionButtonClicked(AbstractKeyboard::ActionButtonType buttonType)
{
    if (buttonType == AbstractKeyboard::Backspace) {
        if (keyboard && keyboard->isShift())
            keyboard->setShift(false);
        onBackspase();
        if (keyboard && keyboard->isShift())
            keyboard->setShift(false);
    } else if (buttonType == AbstractKeyboard::Tab) {
        if (keyboard && keyboard->isShift())
            keyboard->setShift(false);
        onKeyboardKeyClicked(QStringLiteral("\t"));
    }
}

void AbstractOrenEnergoServiceList::onKeyboardKeyClicked(QString keyValue)
{
    if (keyValue == QLatin1String("&&"))
        keyValue = QStringLiteral("&");
    if (!currentItem || !currentItem->isActive())
        return;
    const double before = currentItem->amount();
    currentItem->insertKey(keyValue);
    const double after = currentItem->amount();
    const double max = items.contains(currentItem) ? items.value(currentItem).maxAmount : 0;
    if (max >= after) {
        OrenEnergoService& s = items[currentItem];
        s.amount = after;
        updateTotalAmount();
        emit serviceChanged(s);
    } else {
        currentItem->setAmount(before);
    }
}

void AbstractOrenEnergoServiceList::onBackspase()
{
    if (!currentItem || !currentItem->isActive())
        return;
    emit resetFormTimeout(ChoiceTimeoutMs);
    if (currentItem->amount() <= 0)
        return;
    currentItem->backspace();
    OrenEnergoService& s = items[currentItem];
    s.amount = currentItem->amount();
    updateTotalAmount();
    emit serviceChanged(s);
}

void AbstractOrenEnergoServiceList::onActiveChanged(bool active)
{
    if (currentItem)
        currentItem->setNormalStyle();
    currentItem = qobject_cast<OrenEnergoServiceListItem*>(sender());
    if (!currentItem)
        return;
    emit resetFormTimeout(ChoiceTimeoutMs);
    currentItem->setActive(active);
    OrenEnergoService& s = items[currentItem];
    s.enabled = active;
    if (active)
        currentItem->setFocusedStyle();
    else
        currentItem->setNormalStyle();
    updateTotalAmount();
    emit serviceChanged(s);
}

void AbstractOrenEnergoServiceList::onFocused()
{
    if (currentItem)
        currentItem->setNormalStyle();
    currentItem = qobject_cast<OrenEnergoServiceListItem*>(sender());
    if (currentItem)
        currentItem->setFocusedStyle();
    emit resetFormTimeout(ChoiceTimeoutMs);
}
