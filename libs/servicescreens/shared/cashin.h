#pragma once

#include <QPair>
#include <QString>

class QLabel;
class QWidget;

// What the cash-in and confirmation screens of every skin do alike with
// their amount labels and provider box.
namespace CashIn {
// A caption and its value, shown or hidden together.
void setAmountPair(QLabel* caption, QLabel* value, const QString& captionText, const QString& valueText,
                   bool visible);
// The inserted amount, the commission in bold and the amount to pay.
void setAmounts(QLabel* amount, QLabel* commission, QLabel* toPay, const QString& amountText,
                const QString& commissionText, const QString& toPayText);
// The value label (empty) and the caption label of a named amount, under
// the object names the skins' sheets style ("customAmount",
// "customAmountText"); the caller lays them out.
QPair<QLabel*, QLabel*> newAmountLabels(QWidget* parent, const QString& caption);
// The provider's name under its logo in a fixed box: a logo larger than
// the box less its layout's margins and the name's height is scaled
// smoothly keeping its proportions, a smaller one keeps its size, one that
// does not load leaves the icon empty. A name too long for the box is cut
// to end with an ellipsis and fills the box without a logo.
void fillProviderBox(QWidget* box, QLabel* icon, QLabel* name, const QString& providerName,
                     const QString& logoPath);
}
