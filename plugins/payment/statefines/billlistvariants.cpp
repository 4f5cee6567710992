#include "billlistvariants.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QEvent>
#include <QStyle>
#include <QVariant>
#include <QVBoxLayout>

namespace {
const int RowSpacing = 6;
const char* const CaptionNames[5] = {"captionBillFor", "captionSupplierBankName", "captionSupplierName",
                                     "captionTreasureBranch", "captionExpireDate"};
const char* const ValueNames[5] = {"labelBillFor", "labelSupplierBankName", "labelSupplierName",
                                   "labelTreasureBranch", "labelExpireDate"};
const char* const Captions[5] = {"Bill for:", "Supplier bank name:", "Supplier name:", "Treasure branch:",
                                 "Expire date:"};

const char CheckBoxStyle[] = "QCheckBox#checkBox::indicator { width: 40px; height: 40px; }"
                             "QCheckBox#checkBox::indicator:unchecked { image: url(:/icons/checkbox_clear.png); }"
                             "QCheckBox#checkBox::indicator:checked { image: url(:/icons/checkbox_checked.png); }"
                             "QCheckBox#checkBox::indicator:pressed { image: url(:/icons/checkbox_clicked.png); }";

// One sheet for every row: the rows only switch their "selected" property,
// so hundreds of rows share one parsed sheet instead of five sheets each.
QString rowsSheet(const BillListLook& look)
{
    QString sheet = QStringLiteral("QWidget#background[selected=\"true\"] { %1 }"
                                   "QWidget#background[selected=\"false\"] { %2 }"
                                   "QWidget#background[selected=\"true\"] QLabel { %3 %4 }"
                                   "QWidget#background[selected=\"false\"] QLabel { %3 %5 }")
                        .arg(look.checkedRow, look.uncheckedRow, look.rowFont, look.checkedLabel, look.uncheckedLabel);
    // The plug-in's own images when its resources are in, else the style's box.
    if (QFile::exists(QStringLiteral(":/icons/checkbox_clear.png")))
        sheet += QLatin1String(CheckBoxStyle);
    return sheet;
}

void repolish(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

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
    : AbstractGibddBillItem(parent), m_look(look), m_background(nullptr), m_number(nullptr), m_date(nullptr),
      m_discount(nullptr), m_amount(nullptr), m_selected(false)
{
    setFixedHeight(look.rowHeight);
    // Hidden until the list shows it in its visible part; the check box is
    // there at once, for the list's choice.
    hide();
    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setFocusPolicy(Qt::NoFocus);
}

void SkinBillItem::setVisible(bool visible)
{
    if (visible)
        build();
    AbstractGibddBillItem::setVisible(visible);
}

// The row's texts are built the first time it is shown.
void SkinBillItem::build()
{
    if (m_background)
        return;
    QHBoxLayout* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setProperty("selected", m_selected);
    outer->addWidget(m_background);
    QHBoxLayout* row = new QHBoxLayout(m_background);
    row->setSpacing(20);
    row->setContentsMargins(20, 0, 20, 0);
    m_checkBox->setParent(m_background);
    m_number = label("labelNumber", m_background, m_texts[0]);
    m_date = label("labelDate", m_background, m_texts[1]);
    m_discount = label("labelDiscount", m_background, m_texts[3]);
    m_amount = label("labelAmount", m_background, m_texts[2]);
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
    m_texts[0] = number;
    m_texts[1] = date;
    m_texts[2] = amount;
    m_texts[3] = discount;
    if (!m_background)
        return;
    m_number->setText(number);
    m_date->setText(date);
    m_amount->setText(amount);
    m_discount->setText(discount);
}

SkinBillList::~SkinBillList()
{
    delete m_stash;
}

AbstractGibddBillItem* SkinBillList::createItem()
{
    return new SkinBillItem(m_look, m_stash);
}

void SkinBillList::placeRow(AbstractGibddBillItem* row, int index)
{
    m_rowCount = index + 1;
    setRowShown(row, index, inView(index));
    // The area takes its height once the whole list is in, not once a row.
    if (!m_resizePending) {
        m_resizePending = true;
        QMetaObject::invokeMethod(this, [this] { fitRowsArea(); }, Qt::QueuedConnection);
    }
}

void SkinBillList::fitRowsArea()
{
    m_resizePending = false;
    m_rowsArea->resize(m_scrollArea->viewport()->width(), m_rowCount * (m_look.rowHeight + RowSpacing));
}

void SkinBillList::setRowShown(AbstractGibddBillItem* row, int index, bool shown)
{
    if (shown && row->parentWidget() != m_rowsArea)
        row->setParent(m_rowsArea);
    if (shown)
        row->setGeometry(0, index * (m_look.rowHeight + RowSpacing), m_scrollArea->viewport()->width(),
                         m_look.rowHeight);
    if (row->isHidden() == shown)
        row->setVisible(shown);
}

void SkinBillList::removeRow(AbstractGibddBillItem* row)
{
    Q_UNUSED(row);
    m_rowCount = 0;
    fitRowsArea();
}

QSize SkinBillItem::sizeHint() const
{
    return QSize(m_look.detailSize.width(), m_look.rowHeight);
}

QAbstractButton* SkinBillItem::checkBox()
{
    return m_checkBox;
}

void SkinBillItem::onToggled(bool checked)
{
    AbstractGibddBillItem::onToggled(checked);
    if (m_selected == checked)
        return;
    m_selected = checked;
    if (!m_background)
        return;
    m_background->setProperty("selected", checked);
    // A row not shown yet takes the sheet when it is polished.
    if (!m_background->testAttribute(Qt::WA_WState_Polished))
        return;
    for (QWidget* w : {m_background, static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_date),
                       static_cast<QWidget*>(m_discount), static_cast<QWidget*>(m_amount)})
        repolish(w);
}

SkinBillList::SkinBillList(const BillListLook& look, QWidget* parent)
    : AbstractGibddBillList(parent), m_look(look), m_rowsArea(nullptr), m_stash(new QWidget), m_rowCount(0),
      m_resizePending(false)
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
    m_scrollArea->setFixedHeight(look.scrollHeight);
    // The rows stand at a fixed pitch in an area of their own, placed by the
    // list rather than a layout, so that hundreds of rows are neither
    // measured nor polished until they come into view.
    QWidget* container = new QWidget;
    container->setObjectName(QStringLiteral("rowsContainer"));
    container->setStyleSheet(rowsSheet(look));
    m_rowsArea = container;
    m_scrollArea->setWidgetResizable(false);
    m_scrollArea->setWidget(container);
    m_scrollArea->viewport()->installEventFilter(this);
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
    showVisibleRows();
    onScrolled();
}

bool SkinBillList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize) {
        // Rows span the visible width.
        const int width = m_scrollArea->viewport()->width();
        m_rowsArea->resize(width, m_rowsArea->height());
        for (AbstractGibddBillItem* row : items())
            if (row->parentWidget() == m_rowsArea)
                row->resize(width, row->height());
        showVisibleRows();
    }
    return AbstractGibddBillList::eventFilter(watched, event);
}

bool SkinBillList::inView(int index) const
{
    // A row more on each side of the visible part.
    const int pitch = m_look.rowHeight + RowSpacing;
    const int top = -m_rowsArea->y();
    return index >= top / pitch - 1 && index <= (top + m_scrollArea->viewport()->height()) / pitch + 1;
}

void SkinBillList::showVisibleRows()
{
    const QList<AbstractGibddBillItem*> rows = items();
    for (int i = 0; i < rows.size(); ++i)
        setRowShown(rows.at(i), i, inView(i));
}

DefaultBillList::DefaultBillList(QWidget* parent) : SkinBillList(defaultLook(), parent) {}
Default15BillList::Default15BillList(QWidget* parent) : SkinBillList(default15Look(), parent)
{
    setMaximumSize(1024, 768);
}
MarketBillList::MarketBillList(QWidget* parent) : SkinBillList(marketLook(), parent) {}
