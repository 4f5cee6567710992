/*
 * Builds the card offer's windows in code, taking every size from two file-wide scale factors.
 * CardofferScreens::setDisplaySize stores those factors and each constructor reads them once, so
 * the display size must be set before a screen is made. Small helpers create the image buttons,
 * frames and labels under fixed object names, which serve as style sheet selectors and, on the
 * keypad screen, as the link between buttons and slots. A customer's click leaves a screen as a
 * signal; data comes in through the setNumber and setOutcome setters. CardofferMainForm holds one
 * of the content screens at a time, while WgtPostPay is a full-size dialog of its own.
 */
#include "cardofferscreens.h"

#include <common/applicationpaths.h>

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The layout is drawn for 1280 x 1024; a smaller display gets it scaled:
// the windows and the screens take the display's width and height, every
// element and font the smaller of the two factors.
double scaleX = 1.0;
double scaleY = 1.0;

// The smaller factor keeps pictures in proportion and inside the display. On 1024 x 768 the
// factors are 0.8 and 0.75, so px(100) gives 75 although the width alone would allow 80.
int px(int value)
{
    return qRound(value * qMin(scaleX, scaleY));
}

// A style sheet with its point and pixel sizes scaled.
QString scaled(const QString& sheet)
{
    // Only a whole number directly followed by pt or px matches, so bare zeros and colours such as
    // #202020 pass through unchanged. Write sizes without a decimal point: in "1.5pt" only the 5
    // would be taken as the number.
    static const QRegularExpression size(QStringLiteral("\\b(\\d+)(pt|px)\\b"));
    QString out;
    int from = 0;
    QRegularExpressionMatchIterator it = size.globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the last match and this one, then the scaled number and its
        // unit. At factor 0.75 "font-size: 36pt" becomes "font-size: 27pt".
        out += sheet.mid(from, m.capturedStart() - from) + QString::number(px(m.captured(1).toInt())) + m.captured(2);
        from = m.capturedEnd();
    }
    // The rest after the last match; with no match at all this returns the whole sheet as it was.
    return out + sheet.mid(from);
}

int screenWidth()
{
    return qRound(1280 * scaleX);
}

// 904 is what the 120 high band leaves of 1024. On a display 768 high the two come to 678 and 90,
// which again add up to 768.
int screenHeight()
{
    return qRound(904 * scaleY);
}

int bandHeight()
{
    return qRound(120 * scaleY);
}

// Turns the factors back into the display's pixels, for the two dialogs that cover all of it, band
// included.
QSize displaySize()
{
    return QSize(qRound(1280 * scaleX), qRound(1024 * scaleY));
}

// Reads the file anew on each call, as UTF-8. A missing or unreadable file and one holding only
// white space all give the placeholder, so the caller gets some text as long as its placeholder
// has some.
QString issuerFile(const QString& name, const QString& placeholder)
{
    // Outside a kiosk there is no offers folder: the placeholder shows.
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (!paths)
        return placeholder;
    QFile file(paths->offertsPath() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return placeholder;
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    return text.isEmpty() ? placeholder : text;
}

// The pictures are Qt resources, so a name used here has to exist under this resource prefix and
// not in a folder on disk.
QString image(const char* name)
{
    return QStringLiteral(":/icons/big/") + QLatin1String(name);
}

// A flat transparent button showing its image; disabledImage while disabled.
QPushButton* imageButton(QWidget* parent, const char* objectName, const char* picture, const char* disabledImage = nullptr,
                         QSize size = QSize(300, 100))
{
    // Callers pass the size in layout units and must not scale it themselves. At factor 0.75 the
    // default 300 x 100 becomes 225 x 75, and the border image stretches to fill it.
    size = QSize(px(size.width()), px(size.height()));
    QPushButton* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFlat(true);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    QString sheet = QStringLiteral("QPushButton#%1 { border: none; background: transparent; border-image: url(%2); }")
                        .arg(QLatin1String(objectName), image(picture));
    if (disabledImage)
        sheet += QStringLiteral(" QPushButton#%1:disabled { border-image: url(%2); }")
                     .arg(QLatin1String(objectName), image(disabledImage));
    button->setStyleSheet(sheet);
    return button;
}

// The object name in the selector keeps the picture from spreading to frames inside this one. A
// null picture gives a plain frame that merely holds children. No size is set here; callers that
// need one scale it with px().
QFrame* imageFrame(QWidget* parent, const char* objectName, const char* picture)
{
    QFrame* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(objectName));
    if (picture)
        frame->setStyleSheet(QStringLiteral("QFrame#%1 { border-image: url(%2); }")
                                 .arg(QLatin1String(objectName), image(picture)));
    return frame;
}

// The style is scaled here, so callers pass the sizes as drawn; scaling them beforehand would
// shrink the font twice.
QLabel* textLabel(QWidget* parent, const char* objectName, const QString& text, const QString& style, bool wrap)
{
    QLabel* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setStyleSheet(scaled(style));
    label->setWordWrap(wrap);
    return label;
}

// Has to stay unscaled: it is built when the code is loaded, before a display size can be set, and
// textLabel scales it on use.
const QString Title = QStringLiteral("color: black; font-size: 36pt; font-family: 'Times New Roman';");

// A stretch stands before, between and after the buttons, so three buttons get four equal gaps and
// a single one ends up centred. The row has no parent until the caller adds it to a layout, which
// then owns it.
QHBoxLayout* buttonRow(const QList<QWidget*>& buttons)
{
    QHBoxLayout* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons) {
        row->addWidget(b);
        row->addStretch();
    }
    return row;
}

// Gives a screen the same size as the main dialog's inner frame, so it fills that frame exactly.
void screenSize(QWidget* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    w->setFixedSize(screenWidth(), screenHeight());
}
}

// Only stores the factors; windows that already exist keep their fixed sizes and have to be built
// again to follow a new display. The divisors are floating point because whole-number division
// would turn 1024 / 1280 into 0 instead of 0.8.
void CardofferScreens::setDisplaySize(const QSize& display)
{
    scaleX = display.width() / 1280.0;
    scaleY = display.height() / 1024.0;
}

namespace CardofferTexts {
QString footer()
{
    return issuerFile(QStringLiteral("cardoffer_footer.txt"),
                      QStringLiteral("Эмитент карты: наименование, почтовый адрес и номер лицензии указываются "
                                     "при установке терминала."));
}

QString acceptance()
{
    return issuerFile(QStringLiteral("cardoffer_acceptance.txt"),
                      QStringLiteral("Нажимая кнопку «Принять», Вы принимаете условия публичной оферты эмитента "
                                     "о выпуске и обслуживании Виртуальной предоплаченной карты через терминалы "
                                     "самообслуживания."));
}

// The one issuer text that is rendered as HTML; the footer and the acceptance note are shown as
// plain text.
QString publicOffer()
{
    return issuerFile(QStringLiteral("cardoffer_offer.html"),
                      QStringLiteral("<p>Текст публичной оферты эмитента поставляется вместе с терминалом.</p>"));
}
}

CardofferMainForm::CardofferMainForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CardofferMainForm"));
    setFixedSize(displaySize());
    setStyleSheet(QStringLiteral("QDialog#CardofferMainForm { border-image: url(%1); }").arg(image("bigbg_blank.png")));
    fMain = new QFrame(this);
    fMain->setObjectName(QStringLiteral("fMain"));
    // Starts below the band, so the dialog's own background picture stays visible there.
    fMain->setGeometry(0, bandHeight(), screenWidth(), screenHeight());
    fMain->setFixedSize(screenWidth(), screenHeight());
    fMain->setStyleSheet(QStringLiteral("QFrame#fMain { background: transparent; }"));
    QHBoxLayout* layout = new QHBoxLayout(fMain);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Without this the layout's default margins would leave less room than the screen's fixed size
    // needs.
    layout->setContentsMargins(0, 0, 0, 0);
}

// Swaps the screen shown. The old one is detached but not deleted, so whoever made it still has to
// keep and free it; passing null just empties the frame. Changing a widget's parent hides it, and
// nothing here calls show() on the new one.
void CardofferMainForm::setMainWidget(QWidget* widget)
{
    QLayout* layout = fMain->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->setParent(nullptr);
        // takeAt hands over the layout item, so it must be freed here. Deleting the item does not
        // delete the widget it refers to.
        delete item;
    }
    if (!widget)
        return;
    widget->setParent(fMain);
    layout->addWidget(widget);
}

WgtOffert::WgtOffert(QWidget* parent) : QWidget(parent)
{
    screenSize(this, "WgtOffert");
    QVBoxLayout* outer = new QVBoxLayout(this);
    QFrame* paper = imageFrame(this, "fPaper", "paper.png");
    outer->addWidget(paper);
    QVBoxLayout* v = new QVBoxLayout(paper);
    v->setContentsMargins(px(60), px(40), px(60), px(30));
    v->addWidget(textLabel(paper, "label",
                           QStringLiteral("Основные условия выпуска и обслуживания Виртуальной предоплаченной карты"),
                           Title, true));
    v->addWidget(textLabel(paper, "label_2",
                           QStringLiteral("– Лимит Виртуальной предоплаченной карты: от 100 до 15000 рублей\n"
                                          "– Срок действия: не менее 3 и не более 4 месяцев\n"
                                          "– 0% кимиссии за выпуск Виртуальной предоплаченной карты\n"
                                          "– Валюта: рубль Российской Федерации"),
                           QStringLiteral("color: black; font-size: 22pt;"), true));
    // Takes up the spare height, which pushes the issuer's texts and the buttons to the bottom of
    // the paper.
    v->addStretch();
    QLabel* footer = textLabel(paper, "label_3", CardofferTexts::footer(),
                               QStringLiteral("color: #909090; font-size: 16pt;"), true);
    // Without a fixed format QLabel guesses whether a text is rich; this shows the issuer's file
    // literally, even if it contains something like a tag.
    footer->setTextFormat(Qt::PlainText);
    v->addWidget(footer);
    QLabel* note = textLabel(paper, "label_4", CardofferTexts::acceptance(),
                             QStringLiteral("color: black; font-size: 16pt;"), true);
    note->setTextFormat(Qt::PlainText);
    v->addWidget(note);
    QPushButton* exit = imageButton(paper, "pbExit", "main_menu.png");
    QPushButton* offer = imageButton(paper, "pbOffert", "oferta.png");
    QPushButton* next = imageButton(paper, "pbNext", "accept.png");
    v->addLayout(buttonRow({exit, offer, next}));
    // Signals are connected straight to signals: the screen adds no logic, and whoever owns it
    // decides where each button leads.
    connect(exit, &QPushButton::clicked, this, &WgtOffert::cancelClicked);
    connect(offer, &QPushButton::clicked, this, &WgtOffert::needOffert);
    connect(next, &QPushButton::clicked, this, &WgtOffert::nextClicked);
}

WgtOffert2::WgtOffert2(QWidget* parent) : QWidget(parent)
{
    screenSize(this, "WgtOffert2");
    QVBoxLayout* outer = new QVBoxLayout(this);
    QFrame* paper = imageFrame(this, "fPaper", "paper.png");
    outer->addWidget(paper);
    QVBoxLayout* v = new QVBoxLayout(paper);
    v->setContentsMargins(px(60), px(30), px(60), px(30));
    QLabel* title = textLabel(paper, "label", QStringLiteral("Условия публичной оферты"), Title, true);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    teOffert = new QTextEdit(paper);
    teOffert->setObjectName(QStringLiteral("teOffert"));
    teOffert->setReadOnly(true);
    teOffert->setFocusPolicy(Qt::NoFocus);
    teOffert->setHtml(CardofferTexts::publicOffer());
    // The handle and the track are transparent, so the two arrow pictures are what the customer
    // sees of the scroll bar. The 90px margins reserve the room in which the 90px arrows sit;
    // change them together. Both pass through the same scaling, at factor 0.75 to 68px.
    teOffert->setStyleSheet(scaled(
        QStringLiteral("QTextEdit#teOffert { background: transparent; border: none; font-size: 16pt; }"
                       "QScrollBar:vertical { width: 90px; background: transparent; margin: 90px 0 90px 0; }"
                       "QScrollBar::handle:vertical { background: transparent; min-height: 20px; }"
                       "QScrollBar::sub-line:vertical { height: 90px; subcontrol-position: top; "
                       "subcontrol-origin: margin; border-image: url(%1); }"
                       "QScrollBar::add-line:vertical { height: 90px; subcontrol-position: bottom; "
                       "subcontrol-origin: margin; border-image: url(%2); }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(image("up.png"), image("dn.png"))));
    // The stretch of 1 gives the offer text all the height that the title and the buttons leave
    // over.
    v->addWidget(teOffert, 1);
    QPushButton* back = imageButton(paper, "pbBack", "back_toConditions.png");
    QPushButton* exit = imageButton(paper, "pbExit", "main_menu.png");
    QPushButton* next = imageButton(paper, "pbNext", "accept.png");
    // The accept button lies on its green panel, which frames it.
    QFrame* yes = imageFrame(paper, "fOffertYes", "yes_oferta.png");
    // The margins set below leave exactly the button's size: 360 - 2 x 30 = 300 wide and 130 - 2 x
    // 15 = 100 high.
    yes->setFixedSize(px(360), px(130));
    QHBoxLayout* onYes = new QHBoxLayout(yes);
    onYes->setContentsMargins(px(30), px(15), px(30), px(15));
    onYes->addWidget(next);
    v->addLayout(buttonRow({back, exit, yes}));
    connect(back, &QPushButton::clicked, this, &WgtOffert2::backClicked);
    connect(exit, &QPushButton::clicked, this, &WgtOffert2::cancelClicked);
    connect(next, &QPushButton::clicked, this, &WgtOffert2::nextClicked);
    // Any change of the scroll position counts as activity, so a customer who is reading can be
    // given more time without pressing one of the buttons.
    connect(teOffert->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit needResetTimer(); });
}

WgtEnterData::WgtEnterData(QWidget* parent) : QWidget(parent)
{
    screenSize(this, "WgtEnterData");
    QVBoxLayout* v = new QVBoxLayout(this);
    v->setContentsMargins(px(60), px(30), px(60), px(30));
    v->addWidget(textLabel(this, "label", QStringLiteral("Введите номер мобильного телефона:"),
                           QStringLiteral("color: black; font-size: 38pt; font-family: 'Times New Roman';"), true));
    QHBoxLayout* middle = new QHBoxLayout;
    QVBoxLayout* left = new QVBoxLayout;
    QFrame* mask = imageFrame(this, "fNumberMask", "value_bg.png");
    mask->setFixedSize(px(560), px(110));
    // A child of the frame without a layout, placed by hand: 20 + 520 + 20 fills the width of 560
    // and 10 + 90 + 10 the height of 110.
    leNumber = new QLineEdit(mask);
    leNumber->setObjectName(QStringLiteral("leNumber"));
    // Ten digits, as the country prefix is not typed; the confirmation screen shows "+7" in a
    // label of its own. typeDigit reads this limit back, while the tests that enable Next carry
    // their own 9.
    leNumber->setMaxLength(10);
    leNumber->setFocusPolicy(Qt::NoFocus);
    leNumber->setStyleSheet(
        scaled(QStringLiteral("QLineEdit#leNumber { font-size: 48pt; background: transparent; border: none; }")));
    leNumber->setGeometry(px(20), px(10), px(520), px(90));
    left->addWidget(mask);
    QFrame* help = imageFrame(this, "fHelpGirl", "numscr_girl.png");
    help->setFixedSize(px(420), px(520));
    left->addWidget(help);
    middle->addLayout(left);
    middle->addStretch();
    QFrame* pad = imageFrame(this, "fNumberBackground", "numpad_bg.png");
    pad->setFixedSize(px(400), px(420));
    QGridLayout* grid = new QGridLayout(pad);
    grid->setContentsMargins(px(16), px(16), px(16), px(16));
    // Names and pictures are paired by position, so both lists must keep the same order. Each name
    // also selects its on_..._clicked slot.
    const char* names[] = {"pb_1", "pb_2", "pb_3", "pb_4", "pb_5", "pb_6", "pb_7", "pb_8", "pb_9", "pb_c", "pb_0", "pb_del"};
    const char* pictures[] = {"1.png", "2.png", "3.png", "4.png", "5.png", "6.png",
                              "7.png", "8.png", "9.png", "clear.png", "0.png", "del.png"};
    // Fills the grid row by row, three keys to a row. Index 9, the clear key, lands in row 3,
    // column 0; index 10, the zero, stands in the middle beside it.
    for (int i = 0; i < 12; ++i)
        grid->addWidget(imageButton(pad, names[i], pictures[i], nullptr, QSize(110, 90)), i / 3, i % 3);
    middle->addWidget(pad, 0, Qt::AlignTop);
    v->addLayout(middle, 1);
    QPushButton* back = imageButton(this, "pbBack", "back_toConditions.png");
    QPushButton* exit = imageButton(this, "pbExit", "main_menu.png");
    pbNext = imageButton(this, "pbNext", "accept.png", "accept_disabled.png");
    // The field starts empty, so there is nothing to accept yet.
    pbNext->setEnabled(false);
    v->addLayout(buttonRow({back, exit, pbNext}));
    // Back and exit are wired by hand since they have no on_..._clicked slots. The accept button
    // has one and is left to the call below; connecting it here as well would report the number
    // twice.
    connect(back, &QPushButton::clicked, this, &WgtEnterData::backClicked);
    connect(exit, &QPushButton::clicked, this, &WgtEnterData::cancelClicked);
    // Finds children by object name, so it has to run after all the buttons exist and are named. A
    // renamed button or slot still compiles but no longer connects.
    QMetaObject::connectSlotsByName(this);
}

// The line edit cuts the text to its maximum length, so "12345678901" is kept as "1234567890". The
// button therefore follows the text read back, not the argument. Unlike a key press, this sends no
// needResetTimer.
void WgtEnterData::setNumber(const QString& number)
{
    leNumber->setText(number);
    pbNext->setEnabled(leNumber->text().size() > 9);
}

void WgtEnterData::typeDigit(int digit)
{
    // An eleventh digit is ignored, yet keyDone still runs, so that press counts as activity too.
    if (leNumber->text().size() < leNumber->maxLength())
        leNumber->insert(QString::number(digit));
    keyDone();
}

void WgtEnterData::on_pb_c_clicked()
{
    leNumber->clear();
    keyDone();
}

void WgtEnterData::on_pb_del_clicked()
{
    // Does nothing on an empty field. Going from ten digits to nine disables the accept button
    // again through keyDone.
    leNumber->backspace();
    keyDone();
}

// Every digit, clear and delete key ends here, which keeps the accept button in step with the
// field. The time asked for is in milliseconds: 120000 is two minutes.
void WgtEnterData::keyDone()
{
    pbNext->setEnabled(leNumber->text().size() > 9);
    emit needResetTimer(120000);
}

void WgtEnterData::on_pbNext_clicked()
{
    // The button is enabled only with a full field, so a click sends ten characters, without "+7".
    emit edNextClicked(leNumber->text());
}

WgtCheckData::WgtCheckData(QWidget* parent) : QWidget(parent)
{
    screenSize(this, "WgtCheckData");
    QVBoxLayout* v = new QVBoxLayout(this);
    v->setContentsMargins(px(60), px(30), px(60), px(30));
    v->addWidget(textLabel(this, "label", QStringLiteral("Подтверждение номере мобильного телефона"),
                           QStringLiteral("color: black; font-size: 38pt; font-family: 'Times New Roman';"), true));
    QFrame* background = imageFrame(this, "fOffertYes", "check_num_bg.png");
    background->setFixedSize(px(900), px(160));
    // No picture, just a holder centred on the background: 40 + 820 + 40 = 900 wide and 20 + 120 +
    // 20 = 160 high.
    QFrame* mask = imageFrame(background, "fNumberMask", nullptr);
    mask->setGeometry(px(40), px(20), px(820), px(120));
    QHBoxLayout* h = new QHBoxLayout(mask);
    QLabel* prefix = textLabel(mask, "label_3", QStringLiteral("+7"), QStringLiteral("font-size: 48pt;"), false);
    prefix->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->addWidget(prefix);
    // Empty until setNumber is called, so the owner has to fill it in before showing the screen.
    lNumber = textLabel(mask, "lNumber", QString(), QStringLiteral("font-size: 48pt;"), false);
    lNumber->setTextFormat(Qt::PlainText);
    // The number takes all the spare width, which keeps the prefix directly in front of it.
    h->addWidget(lNumber, 1);
    v->addStretch();
    v->addWidget(background, 0, Qt::AlignHCenter);
    v->addStretch();
    QPushButton* back = imageButton(this, "pbBack", "back_toInputNumber.png");
    QPushButton* exit = imageButton(this, "pbExit", "main_menu.png");
    QPushButton* next = imageButton(this, "pbNext", "accept.png");
    v->addLayout(buttonRow({back, exit, next}));
    connect(back, &QPushButton::clicked, this, &WgtCheckData::backClicked);
    connect(exit, &QPushButton::clicked, this, &WgtCheckData::cancelClicked);
    connect(next, &QPushButton::clicked, this, &WgtCheckData::nextClicked);
}

// Shows the text as given, with no check or formatting. It must come without the prefix:
// "1234567890" appears after the fixed "+7".
void WgtCheckData::setNumber(const QString& number)
{
    lNumber->setText(number);
}

// Sized to the whole display, since it does not sit inside the main dialog. It offers no button
// and no signal of its own, so the code that shows it also has to close it.
WgtPostPay::WgtPostPay(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WgtPostPay"));
    setFixedSize(displaySize());
    setStyleSheet(QStringLiteral("QDialog#WgtPostPay { border-image: url(%1); }").arg(image("background.png")));
    QVBoxLayout* v = new QVBoxLayout(this);
    QFrame* frame = imageFrame(this, "fFrame", "red_frame_background.png");
    frame->setFixedSize(px(1000), px(360));
    QHBoxLayout* h = new QHBoxLayout(frame);
    h->setContentsMargins(px(40), px(20), px(40), px(20));
    QLabel* info = new QLabel(frame);
    info->setObjectName(QStringLiteral("lInformation"));
    info->setFixedSize(px(120), px(120));
    info->setAlignment(Qt::AlignCenter);
    info->setStyleSheet(QStringLiteral("QLabel#lInformation { border-image: url(%1); }").arg(image("icon_info.png")));
    h->addWidget(info);
    QLabel* text = textLabel(frame, "lText", QStringLiteral("Подождите! Идёт отправка платежа..."),
                             QStringLiteral("color: white; font-weight: bold; font-size: 32pt; font-family: Arial;"),
                             true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->addWidget(text, 1);
    v->addWidget(frame, 0, Qt::AlignCenter);
}

// Starts as an issued card with the message hidden, so the prepared picture shows unless
// setOutcome says otherwise.
WgtComplete::WgtComplete(QWidget* parent) : QWidget(parent), m_outcome(Issued)
{
    screenSize(this, "WgtComplete");
    QVBoxLayout* v = new QVBoxLayout(this);
    v->setContentsMargins(px(60), px(40), px(60), px(30));
    fNumberMask = imageFrame(this, "fNumberMask", "billinginfo_bg.png");
    fNumberMask->setFixedSize(px(1000), px(600));
    lText = textLabel(fNumberMask, "lText", QString(),
                      QStringLiteral("QLabel#lText { color: #202020; font-size: 28pt; font-weight: bold; "
                                     "background: #fff4f0; border: 4px solid #b03020; border-radius: 30px; "
                                     "padding: 40px; }"),
                      true);
    lText->setAlignment(Qt::AlignCenter);
    // Covers the picture frame completely, 1000 x 600 on 1000 x 600, so that the label's opaque
    // background hides the picture whenever a message is shown.
    lText->setGeometry(px(0), px(0), px(1000), px(600));
    // An explicit hide is needed, as showing the screen would otherwise show this child along with
    // it.
    lText->hide();
    v->addWidget(fNumberMask, 0, Qt::AlignHCenter);
    v->addStretch();
    QPushButton* exit = imageButton(this, "pbExit", "main_menu.png");
    v->addLayout(buttonRow({exit}));
    // The sale is over at this point, so the main menu button reports nextClicked and not a
    // cancel.
    connect(exit, &QPushButton::clicked, this, &WgtComplete::nextClicked);
}

// May be called repeatedly, in any order of outcomes, because each case sets the label's
// visibility and, where it is shown, its text.
void WgtComplete::setOutcome(Outcome outcome)
{
    m_outcome = outcome;
    // The prepared image tells of an issued card only.
    switch (outcome) {
    case Issued:
        lText->hide();
        // Returns before the show() at the end, which would cover the card picture with the label.
        return;
    case Refused:
        lText->setText(QStringLiteral("Платёж отклонён, карта не выпущена.\n\nВнесённая сумма указана на чеке; "
                                      "сохраните чек и обратитесь в службу поддержки."));
        break;
    case InProcess:
        lText->setText(QStringLiteral("Платёж принят и ещё обрабатывается.\n\nРеквизиты карты придут "
                                      "SMS-сообщением, как только платёж будет проведён. Сохраните чек."));
        break;
    }
    // Reached by both outcomes without a card to show. A new outcome needs a case of its own
    // above, or the label would appear with the text it last held.
    lText->show();
}
