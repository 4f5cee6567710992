#include "cashin.h"

#include "customerscreens.h"

#include <interface/paymentdatarows.h>

#include <QLabel>
#include <QLayout>
#include <QPixmap>

namespace CashIn {

void setAmountPair(QLabel* caption, QLabel* value, const QString& captionText, const QString& valueText,
                   bool visible)
{
    caption->setText(captionText);
    value->setText(valueText);
    caption->setVisible(visible);
    value->setVisible(visible);
}

void setAmounts(QLabel* amount, QLabel* commission, QLabel* toPay, const QString& amountText,
                const QString& commissionText, const QString& toPayText)
{
    amount->setText(amountText);
    commission->setText(QStringLiteral("<b>") + commissionText + QStringLiteral("</b>"));
    toPay->setText(toPayText);
}

QPair<QLabel*, QLabel*> newAmountLabels(QWidget* parent, const QString& caption)
{
    auto* value = new QLabel(parent);
    value->setObjectName(QStringLiteral("customAmount"));
    auto* text = new QLabel(caption, parent);
    text->setObjectName(QStringLiteral("customAmountText"));
    return qMakePair(value, text);
}

void fillProviderBox(QWidget* box, QLabel* icon, QLabel* name, const QString& providerName,
                     const QString& logoPath)
{
    QLayout* layout = box->layout();
    const QMargins margins = layout ? layout->contentsMargins() : QMargins();
    const QRect area = box->geometry();
    // The name's font comes with its style sheet: measured before it, a name
    // that wraps would count one line.
    name->setTextFormat(Qt::PlainText);
    name->ensurePolished();
    const int width = area.width() - margins.left() - margins.right();
    // The layout keeps its spacing between logo and name: a logo that
    // reached into it would be cut.
    const int spacing = layout ? qMax(0, layout->spacing()) : 0;
    const int inside = area.height() - margins.top() - margins.bottom();
    // A name longer than the box holds ends visibly and takes the box in
    // place of the logo: all of it but the least the empty logo keeps.
    icon->clear();
    const int nameRoom = inside - spacing - qMax(0, icon->minimumSizeHint().height());
    const QString shown = CustomerScreens::fittedName(name, providerName, QSize(width, nameRoom));
    name->setText(shown);
    const int nameHeight = name->hasHeightForWidth() ? name->heightForWidth(width) : name->sizeHint().height();
    const QSize room = shown == Interface::plainName(providerName)
                           ? QSize(width, inside - spacing - nameHeight)
                           : QSize();
    const QPixmap logo = CustomerScreens::shrunkLogo(logoPath, room);
    if (!logo.isNull())
        icon->setPixmap(logo);
}

}
