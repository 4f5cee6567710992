/*
 * Builds three service list forms entirely in code: two at fixed pixel positions and one with
 * layouts that follow the window. Each form puts the inherited itemsLayout, which holds the rows,
 * into a scroll area and adds a total label and an empty frame for the keyboard. It then hands the
 * two buttons, the frame and the frame's layout to the base class through attachForm, as its last
 * step. The base also supplies the text of the total through totalText, and each class only writes
 * it to its own label. That label pointer is null until the form is built, so updateTotalAmount
 * must not run before then.
 */
#include "orenenergoservicelists.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Joins the style rules of a fixed form. Both px arguments carry their unit, such as "14px",
// because they go into the rule as they are, while points gets its "pt" from the text here.
QString fixedSheet(const QString& folder, bool border, int points, const QString& labelPx, const QString& totalPx)
{
    // A border-image is stretched to the size of the button, a background-image is drawn at its
    // own size. The choice therefore has to fit the pictures in the given folder.
    const QString image = border ? QStringLiteral("border-image") : QStringLiteral("background-image");
    QString s;
    for (const char* name : {"next", "back"}) {
        // Turns "next" into "pbNext", the object name that build() gives the button. If the two
        // differ, the rule matches nothing and the button loses its picture. The first arg() call
        // fills %1 to %4 together, the second fills %5 with the point size.
        const QString button = QStringLiteral("pb") + QLatin1Char(QChar::toUpper(name[0])) + QLatin1String(name + 1);
        s += QStringLiteral("QPushButton#%1 { %2: url(:/icons/%3/%4.png); margin: 0px; background-color: transparent; "
                            "border: 0px; color: white; font-family: Arial; font-size: %5pt; font-weight: bold; "
                            "padding-top: 65px; }\n"
                            "QPushButton#%1:pressed { %2: url(:/icons/%3/%4_pressed.png); }\n")
                 .arg(button, image, folder, QLatin1String(name))
                 .arg(points);
    }
    s += QStringLiteral("QScrollArea#scrollAreaServices { border: none; }\n"
                        "QScrollArea#scrollAreaServices QLabel { font-size: %1; font-family: Arial; }\n")
             .arg(labelPx);
    s += QStringLiteral("QScrollArea#scrollAreaServices QCheckBox::indicator:pressed { image: url(:/icons/icons/checkbox_clicked.png); }\n"
                        "QScrollArea#scrollAreaServices QCheckBox::indicator:checked { image: url(:/icons/icons/checkbox_checked.png); }\n"
                        "QScrollArea#scrollAreaServices QCheckBox::indicator:unchecked { image: url(:/icons/icons/checkbox_clear.png); }\n");
    s += QStringLiteral("QLabel#lbTotalAmount { font-size: %1; font-family: Arial; font-weight: bold; }\n").arg(totalPx);
    return s;
}

// Makes a button that the style sheets can find by its object name. It refuses keyboard focus, so
// pressing it does not take the focus away from an amount being edited.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Wraps the rows widget and takes ownership of it through setWidget. The caller must have set the
// layout on rows first, since a layout added after setWidget leaves the contents invisible. The
// area is resizable, so the rows follow the width of the viewport.
QScrollArea* scrollArea(QWidget* parent, QWidget* rows)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("scrollAreaServices"));
    area->setWidgetResizable(true);
    rows->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    area->setWidget(rows);
    return area;
}

} // namespace

// ---- fixed forms --------------------------------------------------------------

OrenEnergoServiceList1280x800::OrenEnergoServiceList1280x800(AbstractKeyboard* keyboard, QWidget* parent)
    : OrenEnergoServiceList1280x800(keyboard, parent, false)
{
}

// Shared by both fixed sizes. The flag picks the size because a virtual call could not: while this
// constructor runs, the object is not yet an OrenEnergoServiceList1024x640, and its overrides are
// not reached.
OrenEnergoServiceList1280x800::OrenEnergoServiceList1280x800(AbstractKeyboard* keyboard, QWidget* parent, bool small)
    : AbstractOrenEnergoServiceList(keyboard, parent), lbTotalAmount(nullptr)
{
    build(small);
}

// Creates the widgets of either fixed form from one table of rectangles, so the two sizes differ
// only in numbers, style and translation context.
void OrenEnergoServiceList1280x800::build(bool small)
{
    // Values are given in this order, each rectangle as x, y, width, height. They must not
    // overlap, as no layout corrects them: the small scroll area ends at 20 + 431 = 451 and the
    // total starts at 453.
    struct Geometry { QRect back, next, scroll, total, frame; QSize form; };
    const Geometry g = small ? Geometry{{24, 500, 235, 125}, {765, 500, 235, 125}, {24, 20, 620, 431}, {382, 453, 252, 21},
                                        {652, 10, 370, 441}, {1024, 640}}
                             : Geometry{{23, 623, 297, 158}, {959, 623, 297, 158}, {20, 10, 731, 581}, {432, 596, 319, 21},
                                        {790, 10, 441, 541}, {1280, 800}};
    // Texts are looked up under the name of the form being built. A plain tr() here would use the
    // context of the 1280x800 class for both sizes.
    const char* context = small ? "OrenEnergoServiceList1024x640" : "OrenEnergoServiceList1280x800";
    resize(g.form);
    if (small)
        setBaseSize(0, 0);
    setWindowTitle(QCoreApplication::translate(context, "Form"));
    setStyleSheet(small ? fixedSheet(QStringLiteral("small"), true, 22, QStringLiteral("14px"), QStringLiteral("18px"))
                        : fixedSheet(QStringLiteral("big"), false, 24, QStringLiteral("16px"), QStringLiteral("20px")));
    QPushButton* back = button(this, "pbBack", QCoreApplication::translate(context, "Back"));
    back->setGeometry(g.back);
    QPushButton* next = button(this, "pbNext", QCoreApplication::translate(context, "Next"));
    next->setGeometry(g.next);
    // Has no parent at first; scrollArea() below passes it to the area, which then owns it
    // together with the rows in itemsLayout.
    auto* rows = new QWidget;
    rows->setLayout(itemsLayout);
    scrollArea(this, rows)->setGeometry(g.scroll);
    // updateTotalAmount() uses this pointer without a test, so the label has to exist before
    // anything asks for a new total.
    lbTotalAmount = new QLabel(this);
    lbTotalAmount->setObjectName(QStringLiteral("lbTotalAmount"));
    lbTotalAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbTotalAmount->setGeometry(g.total);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fKeyboard"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(g.frame);
    auto* keyboardLayout = new QVBoxLayout(frame);
    keyboardLayout->setObjectName(QStringLiteral("keyboardLayout"));
    // No spacing and no margins, so whatever is put into this layout fills the frame to its edges.
    keyboardLayout->setSpacing(0);
    keyboardLayout->setContentsMargins(0, 0, 0, 0);
    attachForm(next, back, frame, keyboardLayout);
}

// Supplies the caption in this form's translation context; the base builds the full text from it.
void OrenEnergoServiceList1280x800::updateTotalAmount()
{
    lbTotalAmount->setText(totalText(QCoreApplication::translate("OrenEnergoServiceList1280x800", "Total amount")));
}

// The base constructor builds the whole form; the flag selects the smaller table entry and style.
OrenEnergoServiceList1024x640::OrenEnergoServiceList1024x640(AbstractKeyboard* keyboard, QWidget* parent)
    : OrenEnergoServiceList1280x800(keyboard, parent, true)
{
}

// Overridden only for the translation context, which must stay the name of this form.
void OrenEnergoServiceList1024x640::updateTotalAmount()
{
    lbTotalAmount->setText(totalText(QCoreApplication::translate("OrenEnergoServiceList1024x640", "Total amount")));
}

// ---- market form ----------------------------------------------------------------

OrenEnergoServiceListMarket::OrenEnergoServiceListMarket(AbstractKeyboard* keyboard, QWidget* parent)
    : AbstractOrenEnergoServiceList(keyboard, parent), lbTotalAmount(nullptr)
{
    resize(1280, 800);
    setObjectName(QStringLiteral("OrenEnergoServiceListMarket"));
    // Most of these rules select by object name, so the names set below, and the one set just
    // above on the form itself, must match them exactly.
    setStyleSheet(QStringLiteral(
        "QWidget { font-family: Roboto; }\n"
        "QWidget#OrenEnergoServiceListMarket { background-color: transparent; }\n"
        "QPushButton#pbNext, QPushButton#pbBack { border: 0px; background-color: #E8291A; color: white; font-size: 30pt; }\n"
        "QPushButton#pbBack { text-align: left; padding-left: 30px; }\n"
        "QPushButton#pbNext { text-align: right; padding-right: 30px; }\n"
        "QPushButton#pbNext:pressed, QPushButton#pbBack:pressed { background-color: black; }\n"
        "QPushButton#pbNext:disabled, QPushButton#pbBack:disabled { background-color: #E6E3E3; color: rgb(149,147,147); }\n"
        "QFrame#fLine { border: 2px solid #E7E7E7; }\n"
        "QScrollArea#scrollAreaServices { border: none; background-color: transparent; }\n"
        "QScrollArea#scrollAreaServices QLabel { font-size: 16px; font-family: Arial; }\n"
        "QScrollArea#scrollAreaServices QCheckBox::indicator:pressed { image: url(:/icons/icons/checkbox_clicked.png); }\n"
        "QScrollArea#scrollAreaServices QCheckBox::indicator:checked { image: url(:/icons/icons/checkbox_checked.png); }\n"
        "QScrollArea#scrollAreaServices QCheckBox::indicator:unchecked { image: url(:/icons/icons/checkbox_clear.png); }\n"
        "QLabel#lbTotalAmount { font-size: 20px; font-family: Arial; font-weight: bold; }\n"));
    // Stacks the list area over the button bar without gaps. The bar has a fixed height, so at
    // 1280x800 the upper part gets 800 - 100 = 700 pixels.
    auto* verticalLayout2 = new QVBoxLayout(this);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    auto* grid = new QGridLayout(top);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* rows = new QWidget;
    rows->setLayout(itemsLayout);
    // Only a starting size: the scroll area resizes the widget to its viewport once it has taken
    // it over.
    rows->resize(874, 651);
    grid->addWidget(scrollArea(top, rows), 0, 0);
    auto* side = new QVBoxLayout;
    side->setObjectName(QStringLiteral("verticalLayout"));
    auto* frame = new QFrame(top);
    frame->setObjectName(QStringLiteral("fKeyboard"));
    // Keeps room for the keyboard when the grid divides the width between the list and this
    // column.
    frame->setMinimumSize(380, 500);
    auto* keyboardLayout = new QVBoxLayout(frame);
    keyboardLayout->setObjectName(QStringLiteral("keyboardLayout"));
    keyboardLayout->setSpacing(0);
    keyboardLayout->setContentsMargins(0, 0, 0, 0);
    side->addWidget(frame);
    // Column 1 spans both rows, so the keyboard stands beside the list in row 0 and the total in
    // row 1.
    grid->addLayout(side, 0, 1, 2, 1);
    lbTotalAmount = new QLabel(top);
    lbTotalAmount->setObjectName(QStringLiteral("lbTotalAmount"));
    lbTotalAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lbTotalAmount, 1, 0);
    verticalLayout2->addWidget(top);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("widget_2"));
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Equal minimum and maximum pin the bar to 100 pixels whatever the size of the window.
    bottom->setMinimumHeight(100);
    bottom->setMaximumHeight(100);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttons->setSpacing(2);
    buttons->setContentsMargins(0, 0, 0, 0);
    QPushButton* back = button(bottom, "pbBack", tr("< Back"));
    QPushButton* next = button(bottom, "pbNext", tr("Next >"));
    // The vertical Expanding policy stretches both buttons over the full height of the bar; a push
    // button would otherwise keep its natural height.
    for (QPushButton* b : {back, next}) {
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        buttons->addWidget(b);
    }
    next->setLayoutDirection(Qt::LeftToRight);
    verticalLayout2->addWidget(bottom);
    // Comes last, when the buttons, the frame and the total label all exist.
    attachForm(next, back, frame, keyboardLayout);
}

// Plain tr() is enough here, as this class has a translation context of its own.
void OrenEnergoServiceListMarket::updateTotalAmount()
{
    lbTotalAmount->setText(totalText(tr("Total amount")));
}
