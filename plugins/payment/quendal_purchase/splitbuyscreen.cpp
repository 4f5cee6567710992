/*
 * Fills the widgets of a split-buy form and turns its button clicks into signals. Most text
 * setters pass a closure to keep(), which runs it at once and stores it under a key, so that
 * updateTranslation() can replay the stored closures after the form has reset its own texts.
 * Button states and the custom amount rows bypass that store. A derived screen must call
 * bindForm() before using any setter that touches the form, because w holds null pointers until
 * then.
 */
#include "splitbuyscreen.h"

#include "customerscreens.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

SplitBuyScreen::SplitBuyScreen(QWidget* parent)
    : AbstractWgtTarvikQuendal(parent)
{
}

void SplitBuyScreen::bindForm(const SplitBuyWidgets& widgets)
{
    w = widgets;
    connect(w.pbBack, &QPushButton::clicked, this, &AbstractWgtTarvik::backClicked);
    connect(w.pbNext, &QPushButton::clicked, this, &AbstractWgtTarvik::nextClicked);
    // The one-token button raises the same signal as Next, so both lead to the same handler; only
    // the two-token button has a signal of its own.
    connect(w.b1Token, &QPushButton::clicked, this, &AbstractWgtTarvik::nextClicked);
    connect(w.b2Token, &QPushButton::clicked, this, &SplitBuyScreen::splitBuyClicked);
    w.pbTest->setEnabled(false);
    w.pbTest->hide();
}

void SplitBuyScreen::keep(const QString& what, const std::function<void()>& apply)
{
    // Removes the entry with the same key before appending, so the list holds one entry per key
    // and the latest call comes last. For example, setAmounts() and setCommission() both write
    // lCommission; if setCommission() was called last, the replay also ends with its value.
    for (int i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).first == what) {
            m_kept.removeAt(i);
            break;
        }
    }
    m_kept.append(qMakePair(what, apply));
    apply();
}

void SplitBuyScreen::setPaymentDescription(QString text)
{
    keep(QStringLiteral("description"), [this, text] { w.lAmountDescription->setText(text); });
}

void SplitBuyScreen::setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows)
{
    Q_UNUSED(rows)   // the token screens show no payment rows
    keep(QStringLiteral("provider"), [this, providerName, iconPath] { showProvider(providerName, iconPath); });
}

void SplitBuyScreen::showProvider(const QString& name, const QString& iconPath)
{
    w.lProviderName->setText(name);
    CustomerScreens::showFittedImage(w.lProviderIcon, iconPath);
}

void SplitBuyScreen::setAmounts(QString amount, QString commission, QString toPay)
{
    keep(QStringLiteral("amounts"), [this, amount, commission, toPay] {
        w.lAmount->setText(amount);
        w.lCommission->setText(QStringLiteral("<b>") + commission + QStringLiteral("</b>"));
        w.lToPay->setText(toPay);
    });
}

void SplitBuyScreen::setButtonsState(bool backEnabled, bool nextEnabled)
{
    w.pbBack->setEnabled(backEnabled);
    w.pbNext->setEnabled(nextEnabled);
    // The token buttons follow Next, since pressing one also starts a purchase. This state is not
    // kept, because retranslating a form changes its texts and not what is enabled.
    w.wTokens->setEnabled(nextEnabled);
}

void SplitBuyScreen::setCommission(QString caption, QString value, bool visible)
{
    keep(QStringLiteral("commission"), [this, caption, value, visible] {
        w.lTextCommission->setText(caption);
        w.lCommission->setText(value);
        w.lTextCommission->setVisible(visible);
        w.lCommission->setVisible(visible);
    });
}

void SplitBuyScreen::setToPay(QString caption, QString value, bool visible)
{
    keep(QStringLiteral("toPay"), [this, caption, value, visible] {
        w.lTextToPay->setText(caption);
        w.lToPay->setText(value);
        w.lTextToPay->setVisible(visible);
        w.lToPay->setVisible(visible);
    });
}

void SplitBuyScreen::setButtonsText(QString backText, QString nextText)
{
    keep(QStringLiteral("buttons"), [this, backText, nextText] {
        w.pbBack->setText(backText);
        w.pbNext->setText(nextText);
    });
}

void SplitBuyScreen::setHowToPayText(QString text)
{
    keep(QStringLiteral("howToPay"), [this, text] { w.lHowToPay->setText(text); });
}

void SplitBuyScreen::addCustomAmount(QString name, QString caption)
{
    // A name that is already known keeps its first row and caption, so repeated calls add no
    // duplicate rows.
    if (m_customAmounts.contains(name))
        return;
    auto* value = new QLabel(this);
    value->setObjectName(QStringLiteral("customAmount"));
    auto* text = new QLabel(caption, this);
    text->setObjectName(QStringLiteral("customAmountText"));
    // A row beside the commission row's direction: caption and value side by
    // side in a column of rows, value over caption in a row of columns.
    QBoxLayout* row = nullptr;
    if (w.layoutCommissionAndToPay->direction() == QBoxLayout::TopToBottom) {
        row = new QHBoxLayout;
        row->addWidget(text);
        row->addWidget(value);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        row = new QVBoxLayout;
        row->addWidget(value);
        row->addWidget(text);
    }
    // Index 0 puts the new row first in the layout, ahead of rows added earlier: adding A and then
    // B gives B, A.
    w.layoutCommissionAndToPay->insertLayout(0, row);
    m_customAmounts.insert(name, value);
}

void SplitBuyScreen::updateCustomAmount(QString name, QString value)
{
    // An unknown name yields a null label, so updating a row that was never added does nothing.
    if (QLabel* label = m_customAmounts.value(name))
        label->setText(value);
}

void SplitBuyScreen::setTokenPrices(double price, bool splitBuyVisible)
{
    keep(QStringLiteral("prices"), [this, price, splitBuyVisible] {
        const QString one = formatAmount(price);
        const QString half = formatAmount(price * 0.5);
        w.l1Price->setText(one);
        w.l2Price->setText(half + QStringLiteral(" + ") + half);
        w.l1Description->setText(QStringLiteral("1 token: 1 x ") + one);
        w.l2Description->setText(QStringLiteral("Split buy: 2 x ") + half);
        w.wTokens->setVisible(splitBuyVisible);
    });
}

void SplitBuyScreen::updateTranslation()
{
    // The form's texts must come first: they overwrite labels with the designer's wording, and the
    // kept settings then put the current values back.
    retranslateForm();
    const auto kept = m_kept;
    for (const auto& setting : kept)
        setting.second();
}
