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
    QLayout* layout = box->layout();
    const QMargins margins = layout ? layout->contentsMargins() : QMargins();
    const QRect area = box->geometry();
    CustomerScreens::showName(name, providerName);
    // The name's font comes with its style sheet: measured before it, a name
    // that wraps would count one line.
    name->ensurePolished();
    const int width = area.width() - margins.left() - margins.right();
    const int nameHeight = name->hasHeightForWidth() ? name->heightForWidth(width) : name->sizeHint().height();
    // The layout keeps its spacing between logo and name: a logo that
    // reached into it would be cut.
    const int spacing = layout ? qMax(0, layout->spacing()) : 0;
    const QSize room(width, area.height() - margins.top() - margins.bottom() - spacing - nameHeight);
    const QPixmap logo = CustomerScreens::shrunkLogo(logoPath, room);
    if (logo.isNull())
        icon->clear();
    else
        icon->setPixmap(logo);
}

}
