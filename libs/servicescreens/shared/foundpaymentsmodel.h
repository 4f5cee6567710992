#pragma once

#include <common/foundpayment.h>

#include <QAbstractTableModel>
#include <QBitArray>
#include <QVector>

// The rows of a payment search for the screens' result table: the found
// payments kept as the store returned them, each cell's text made when it is
// drawn. A year's search finds a hundred thousand payments; an item per cell
// took longer than the search and several times its memory. A row's data
// text is read into its fields when the row is first drawn, once.
// Columns: "Payment ID", "Provider ID", "Amount", "State", "Post date",
// "Data" (the fields as name ":" value ";"); the headers are translated in
// the context of the screen's designer form.
class FoundPaymentsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FoundPaymentsModel(const QByteArray& context, QObject* parent = nullptr);

    // Replaces every row; an empty list gives the memory of the old rows back.
    void setPayments(const FoundPaymentList& found);
    // The payment id of a row as a number; 0 for a row that is none.
    qlonglong paymentId(int row) const;
    // The header texts again in the current language.
    void retranslate();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The fields as name ":" value ";": those of the data text where the
    // payment carries one (a document's root's child elements, each its
    // "name" attribute and its text), else those it was given.
    static QString fieldsText(const FoundPayment& payment);

private:
    QString dataCell(int row) const;

    QByteArray m_context;
    FoundPaymentList m_found;
    // The "Data" column's text of each row, made when first asked for.
    mutable QVector<QString> m_dataCells;
    mutable QBitArray m_dataRead;
};
