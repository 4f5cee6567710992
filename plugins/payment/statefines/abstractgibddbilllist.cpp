#include "abstractgibddbilllist.h"

#include <common/currencyutility.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
const char DateFormat[] = "dd.MM.yyyy";
}

void AbstractGibddBillItem::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // An exclusive group keeps the checked row checked: click() changes nothing then.
    if (QAbstractButton* box = checkBox())
        box->click();
}

AbstractGibddBillList::AbstractGibddBillList(QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)), m_rowsLayout(new QVBoxLayout), m_currencyId(0)
{
    m_group->setExclusive(true);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
}

QString AbstractGibddBillList::amountText(int amount) const
{
    return CurrencyUtility::getCurrencyString(amount, 2, m_currencyId, false);
}

void AbstractGibddBillList::setBills(const GibddBillList& bills)
{
    for (AbstractGibddBillItem* row : m_rows) {
        if (QAbstractButton* box = row->checkBox())
            m_group->removeButton(box);
        removeRow(row);
        row->disconnect(this);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    m_bills.clear();

    setDetailCaptions(tr("Bill for") + ":", tr("Supplier bank name") + ":", tr("Supplier name") + ":",
                      tr("Treasure branch") + ":", tr("Expire date") + ":");
    setDebtNotFoundText(tr("Debt not found"));
    setButtonsText(tr("Next"), tr("Back"));

    for (const GibddBill& bill : bills) {
        AbstractGibddBillItem* row = createItem();
        QAbstractButton* box = row->checkBox();
        if (box) {
            row->onToggled(false);
            connect(box, &QAbstractButton::toggled, row, &AbstractGibddBillItem::onToggled);
            m_group->addButton(box);
        }
        QString discount;
        if (!bill.discountSize.isEmpty()) {
            discount = tr("sale") + " " + bill.discountSize + "%";
            if (bill.discountDate.isValid())
                discount += " " + tr("until") + " " + bill.discountDate.toString(DateFormat);
        }
        row->setBillTexts(bill.number, bill.date.toString(DateFormat), amountText(bill.amount), discount);
        if (m_rows.isEmpty() && box) {
            box->setChecked(true);
            setNextEnabled(true);
        }
        connect(row, &AbstractGibddBillItem::selectChanged, this, &AbstractGibddBillList::onSelectChanged);
        placeRow(row, m_rows.size());
        m_rows << row;
        m_bills.insert(row, bill);
    }

    if (bills.isEmpty()) {
        setNextEnabled(false);
        setDetailInfoVisible(false);
        setDebtNotFoundVisible(true);
    } else {
        showDetails(bills.first());
        setNextEnabled(true);
        setDetailInfoVisible(true);
        setDebtNotFoundVisible(false);
    }
}

void AbstractGibddBillList::placeRow(AbstractGibddBillItem* row, int index)
{
    Q_UNUSED(index);
    m_rowsLayout->addWidget(row);
}

void AbstractGibddBillList::removeRow(AbstractGibddBillItem* row)
{
    m_rowsLayout->removeWidget(row);
}

GibddBill AbstractGibddBillList::selectedBill() const
{
    for (AbstractGibddBillItem* row : m_rows)
        if (row->checkBox() && row->checkBox()->isChecked())
            return m_bills.value(row);
    return GibddBill();
}

void AbstractGibddBillList::selectedBillAttributes(PaymentAttributeList& attributes) const
{
    const GibddBill bill = selectedBill();
    attributes.clear();
    const QList<QPair<QString, QString>> rows = {
        {tr("Bill number"), bill.number},
        {tr("Bill date"), bill.date.toString(DateFormat)},
        {tr("Charge amount"), amountText(bill.amount)},
        {tr("Expire date"), bill.expireDate.toString(DateFormat)},
        {tr("Supplier name"), bill.supplierName},
        {tr("Supplier bank name"), bill.supplierBankName},
        {tr("Bill for"), bill.billFor},
        {tr("Treasure branch"), bill.treasureBranch},
    };
    for (const auto& row : rows)
        attributes << PaymentAttribute::getTextAttributeForShowAndPrint(row.first, row.second);
}

void AbstractGibddBillList::showDetails(const GibddBill& bill)
{
    setDetailValues(bill.billFor, bill.supplierBankName, bill.supplierName, bill.treasureBranch,
                    bill.expireDate.toString(DateFormat));
}

void AbstractGibddBillList::onSelectChanged()
{
    AbstractGibddBillItem* row = qobject_cast<AbstractGibddBillItem*>(sender());
    if (!row)
        return;
    showDetails(m_bills.value(row));
    emit resetFormTimeout(120000);
}
