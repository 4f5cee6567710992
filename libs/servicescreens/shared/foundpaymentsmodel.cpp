/*
 * Serves a list of found payments as a flat, read-only table whose cell texts are made on demand.
 * setPayments swaps the list and empties the cache of the last column within one model reset, so
 * the list, the cached texts and their flags keep the same length. data() takes the first five
 * columns straight from the payment and the sixth through dataCell, which builds that text once
 * per row.
 */
#include "foundpaymentsmodel.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>

namespace {

// The order must match the column cases in data(). The macro marks the texts for translation only;
// headerData looks them up later in m_context, and a text not found there is shown as it stands
// here.
const char* const Headers[] = {QT_TRANSLATE_NOOP("PaySearchForm", "Payment ID"),
                               QT_TRANSLATE_NOOP("PaySearchForm", "Provider ID"),
                               QT_TRANSLATE_NOOP("PaySearchForm", "Amount"),
                               QT_TRANSLATE_NOOP("PaySearchForm", "State"),
                               QT_TRANSLATE_NOOP("PaySearchForm", "Post date"),
                               QT_TRANSLATE_NOOP("PaySearchForm", "Data")};
const int Columns = int(sizeof Headers / sizeof Headers[0]);

}

FoundPaymentsModel::FoundPaymentsModel(const QByteArray& context, QObject* parent)
    : QAbstractTableModel(parent), m_context(context)
{
}

void FoundPaymentsModel::setPayments(const FoundPaymentList& found)
{
    // The reset makes views drop their indexes and selection, which would otherwise point at rows
    // of the old list.
    beginResetModel();
    m_found = found;
    m_dataCells = QVector<QString>(found.size());
    m_dataRead = QBitArray(found.size());
    endResetModel();
}

qlonglong FoundPaymentsModel::paymentId(int row) const
{
    // An id that is not a number gives 0 too, so 0 does not tell a bad row from a bad id.
    return row >= 0 && row < m_found.size() ? m_found.at(row).id.toLongLong() : 0;
}

void FoundPaymentsModel::retranslate()
{
    // No header text is stored: the signal makes the views ask headerData again, which translates
    // on each call.
    emit headerDataChanged(Qt::Horizontal, 0, Columns - 1);
}

int FoundPaymentsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : m_found.size();
}

int FoundPaymentsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant FoundPaymentsModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || index.row() < 0 || index.row() >= m_found.size())
        return QVariant();
    const FoundPayment& p = m_found.at(index.row());
    switch (index.column()) {
    case 0: return p.id;
    case 1: return p.provider;
    case 2: return p.amount;
    case 3: return p.state;
    case 4: return p.date;
    case 5: return dataCell(index.row());
    default: return QVariant();
    }
}

QVariant FoundPaymentsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Columns)
        return QCoreApplication::translate(m_context.constData(), Headers[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags FoundPaymentsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QString FoundPaymentsModel::dataCell(int row) const
{
    // A separate flag is needed because an empty text is a valid result; testing the text for
    // emptiness would parse such a row again at each drawing.
    if (!m_dataRead.testBit(row)) {
        m_dataCells[row] = fieldsText(m_found.at(row));
        m_dataRead.setBit(row);
    }
    return m_dataCells.at(row);
}

QString FoundPaymentsModel::fieldsText(const FoundPayment& payment)
{
    QString text;
    // The given fields count only when there is no data text. Data that fails to parse gives an
    // empty text and does not fall back to them.
    if (payment.data.isEmpty()) {
        for (const auto& f : payment.fields)
            text += f.first + QLatin1Char(':') + f.second + QLatin1Char(';');
        return text;
    }
    QDomDocument doc;
    if (!doc.setContent(payment.data))
        return text;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        text += e.attribute(QStringLiteral("name")) + QLatin1Char(':') + e.text() + QLatin1Char(';');
    return text;
}
