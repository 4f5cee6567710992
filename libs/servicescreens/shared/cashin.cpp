#include "cashin.h"

#include "customerscreens.h"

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
    const QMargins margins = box->layout() ? box->layout()->contentsMargins() : QMargins();
    const QRect area = box->geometry();
    name->setText(providerName);
    // The layout's spacing between logo and name stays in the room: the
    // logo may reach into it.
    const QSize room(area.width() - margins.left() - margins.right(),
                     area.height() - margins.top() - margins.bottom() - name->sizeHint().height());
    const QPixmap logo = CustomerScreens::shrunkLogo(logoPath, room);
    if (logo.isNull())
        icon->clear();
    else
        icon->setPixmap(logo);
}

}
