#include "billlistvariants.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const char* const CaptionNames[5] = {"captionBillFor", "captionSupplierBankName", "captionSupplierName",
                                     "captionTreasureBranch", "captionExpireDate"};
const char* const ValueNames[5] = {"labelBillFor", "labelSupplierBankName", "labelSupplierName",
                                   "labelTreasureBranch", "labelExpireDate"};
const char* const Captions[5] = {"Bill for:", "Supplier bank name:", "Supplier name:", "Treasure branch:",
                                 "Expire date:"};

const char CheckBoxStyle[] = "QCheckBox::indicator { width: 40px; height: 40px; }"
                             "QCheckBox::indicator:unchecked { image: url(:/icons/checkbox_clear.png); }"
                             "QCheckBox::indicator:checked { image: url(:/icons/checkbox_checked.png); }"
                             "QCheckBox::indicator:pressed { image: url(:/icons/checkbox_clicked.png); }";

QLabel* label(const char* name, QWidget* parent, const QString& text = QString())
{
    QLabel* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);   // bill texts come from the gateway
    return l;
}

BillListLook defaultLook()
{
    return {QSize(1280, 800), QSize(1221, 170), 400, QSize(297, 158), 60,
            "font-size: 24px; font-weight: bold;", "color: black;", "color: gray;", QString(), QString(),
            "font-size: 22px;", "QPushButton { font-size: 28px; }", false};
}

BillListLook default15Look()
{
    return {QSize(1024, 640), QSize(978, 120), 330, QSize(235, 125), 50,
            "font-size: 18px; font-weight: bold;", "color: black;", "color: gray;", QString(), QString(),
            "font-size: 16px;", "QPushButton { font-size: 22px; }", false};
}

BillListLook marketLook()
{
    return {QSize(1320, 800), QSize(1220, 150), 400, QSize(297, 100), 60,
            "font-family: Roboto; font-size: 24px;", "color: white;", "color: black;", "background-color: gray;",
            "background-color: white;", "background-color: red; color: white; font-size: 22px;",
            "QPushButton { background-color: red; color: white; font-size: 30pt; }"
            "QPushButton:pressed { background-color: black; }"
            "QPushButton:disabled { background-color: gray; }",
            true};
}
}

SkinBillItem::SkinBillItem(const BillListLook& look, QWidget* parent)
    : AbstractGibddBillItem(parent), m_look(look)
{
    setFixedHeight(look.rowHeight);
    QHBoxLayout* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_background);
    QHBoxLayout* row = new QHBoxLayout(m_background);
    row->setSpacing(20);
    row->setContentsMargins(20, 0, 20, 0);
    m_checkBox = new QCheckBox(m_background);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    // The plug-in's own images when its resources are in, else the style's box.
    if (QFile::exists(QStringLiteral(":/icons/checkbox_clear.png")))
        m_checkBox->setStyleSheet(QLatin1String(CheckBoxStyle));
    m_checkBox->setFocusPolicy(Qt::NoFocus);
    m_number = label("labelNumber", m_background);
    m_date = label("labelDate", m_background);
    m_discount = label("labelDiscount", m_background);
    m_amount = label("labelAmount", m_background);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_checkBox);
    row->addWidget(m_number);
    row->addWidget(m_date);
    row->addStretch();
    row->addWidget(m_discount);
    row->addStretch();
    row->addWidget(m_amount);
}

void SkinBillItem::setBillTexts(const QString& number, const QString& date, const QString& amount,
                                const QString& discount)
{
    m_number->setText(number);
    m_date->setText(date);
    m_amount->setText(amount);
    m_discount->setText(discount);
}

QAbstractButton* SkinBillItem::checkBox()
{
    return m_checkBox;
}

void SkinBillItem::onToggled(bool checked)
{
    AbstractGibddBillItem::onToggled(checked);
    const QString labels = m_look.rowFont + (checked ? m_look.checkedLabel : m_look.uncheckedLabel);
    for (QLabel* l : {m_number, m_date, m_discount, m_amount})
        l->setStyleSheet(labels);
    m_background->setStyleSheet(checked ? m_look.checkedRow : m_look.uncheckedRow);
}

SkinBillList::SkinBillList(const BillListLook& look, QWidget* parent) : AbstractGibddBillList(parent), m_look(look)
{
    resize(look.size);
    QVBoxLayout* main = new QVBoxLayout(this);

    QWidget* detailArea = new QWidget(this);
    detailArea->setObjectName(QStringLiteral("widgetDetailArea"));
    detailArea->setAttribute(Qt::WA_StyledBackground);
    detailArea->setStyleSheet(look.detailStyle);
    detailArea->setFixedHeight(look.detailSize.height());
    QVBoxLayout* detailLayout = new QVBoxLayout(detailArea);
    detailLayout->setContentsMargins(10, 4, 10, 4);
    m_debtNotFound = label("labelDebtNotFound", detailArea, QStringLiteral("Debt not found"));
    m_debtNotFound->setAlignment(Qt::AlignCenter);
    m_detailInfo = new QWidget(detailArea);
    m_detailInfo->setObjectName(QStringLiteral("widgetDetailInfo"));
    QFormLayout* form = new QFormLayout(m_detailInfo);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(0);
    for (int i = 0; i < 5; ++i) {
        m_captions[i] = label(CaptionNames[i], m_detailInfo, QLatin1String(Captions[i]));
        m_values[i] = label(ValueNames[i], m_detailInfo, QStringLiteral("Data not found"));
        m_values[i]->setWordWrap(true);
        form->addRow(m_captions[i], m_values[i]);
    }
    detailLayout->addWidget(m_debtNotFound);
    detailLayout->addWidget(m_detailInfo);
    main->addWidget(detailArea);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFixedHeight(look.scrollHeight);
    QWidget* container = new QWidget;
    QVBoxLayout* containerLayout = new QVBoxLayout(container);
    containerLayout->addLayout(rowsLayout());
    containerLayout->addStretch();
    m_scrollArea->setWidget(container);
    main->addWidget(m_scrollArea);

    QHBoxLayout* buttons = new QHBoxLayout;
    m_back = new QPushButton(this);
    m_back->setObjectName(QStringLiteral("pbBack"));
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("pbNext"));
    for (QPushButton* b : {m_back, m_next}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(look.buttonSize);
        b->setStyleSheet(look.buttonStyle);
    }
    buttons->addWidget(m_back);
    buttons->addStretch();
    buttons->addWidget(m_next);
    main->addLayout(buttons);

    connect(m_next, SIGNAL(clicked()), this, SIGNAL(nextClicked()));
    connect(m_back, SIGNAL(clicked()), this, SIGNAL(backClicked()));
    connect(m_scrollArea->verticalScrollBar(), SIGNAL(valueChanged(int)), this, SLOT(onSliderValueChanged(int)));
}

void SkinBillList::setNextEnabled(bool enabled)
{
    m_next->setEnabled(enabled);
}

void SkinBillList::setDetailInfoVisible(bool visible)
{
    m_detailInfo->setVisible(visible);
}

void SkinBillList::setDebtNotFoundVisible(bool visible)
{
    m_debtNotFound->setVisible(visible);
}

void SkinBillList::setDetailCaptions(const QString& billFor, const QString& supplierBankName,
                                     const QString& supplierName, const QString& treasureBranch,
                                     const QString& expireDate)
{
    const QString texts[5] = {billFor, supplierBankName, supplierName, treasureBranch, expireDate};
    for (int i = 0; i < 5; ++i)
        m_captions[i]->setText(texts[i]);
}

void SkinBillList::setDebtNotFoundText(const QString& text)
{
    m_debtNotFound->setText(text);
}

void SkinBillList::setButtonsText(const QString& next, const QString& back)
{
    m_next->setText(m_look.arrows ? next + " >" : next);
    m_back->setText(m_look.arrows ? "< " + back : back);
}

void SkinBillList::setDetailValues(const QString& billFor, const QString& supplierBankName,
                                   const QString& supplierName, const QString& treasureBranch,
                                   const QString& expireDate)
{
    const QString texts[5] = {billFor, supplierBankName, supplierName, treasureBranch, expireDate};
    for (int i = 0; i < 5; ++i)
        m_values[i]->setText(texts[i]);
}

void SkinBillList::onSliderValueChanged(int)
{
    onScrolled();
}

DefaultBillList::DefaultBillList(QWidget* parent) : SkinBillList(defaultLook(), parent) {}
Default15BillList::Default15BillList(QWidget* parent) : SkinBillList(default15Look(), parent)
{
    setMaximumSize(1024, 768);
}
MarketBillList::MarketBillList(QWidget* parent) : SkinBillList(marketLook(), parent) {}
