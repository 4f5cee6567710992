/*
 * Builds four customer screens in code, without designer forms: text entry, number entry,
 * confirmation and cash-in. Each constructor creates its widgets under fixed object names, applies
 * the shared style sheet and connects the keys to the base class's signals; the setters then write
 * into those widgets. The two entry screens share buildEntry(), which hands its widgets back in an
 * EntryParts. There the keyboard's keys go into the line, and the line's changes go to the
 * screen's onFieldChanged().
 */
#include "customerstandins.h"
#include "keyboard.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The rules find their widgets by the object names given through label(), button() and
// buildEntry(); a widget renamed there loses its look without any error.
const char* const sheet =
    "QWidget { font-family: \"Roboto\"; }\n"
    "QLabel#lFieldCaption, QLabel#lTitle { background-color: #e22f2f; color: white; font-size: 32pt; "
    "padding: 20px; }\n"
    "QLineEdit#leField { font-size: 36pt; border: 2px solid #E7E7E7; min-height: 90px; }\n"
    "QPushButton#pbBack, QPushButton#pbNext, QPushButton#pbBackToMain { border: none; background-color: #E8291A; "
    "color: white; font-size: 30pt; min-height: 100px; }\n"
    "QPushButton:pressed { background-color: black; }\n"
    "QPushButton:disabled { background-color: rgb(231, 228,228); color: rgb(149,147,147); }\n";

QLabel* label(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Without a focus policy a press on the key leaves the keyboard focus where it was, for
    // instance in the entry line.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString rowsTable(const PaymentDataRows& rows)
{
    QString table;
    // Both places are filled by one arg() call, so a caption that itself contains %2 is not taken
    // for the value's place, as it would be with two calls in a row.
    for (const auto& row : rows)
        table += QStringLiteral("<tr><td style='color: #727272'>%1</td><td><b>%2</b></td></tr>").arg(row.first,
                                                                                                  row.second);
    return QStringLiteral("<table cellpadding='6'>%1</table>").arg(table);
}

// The shared build of both entry stand-ins: caption, step, line, info, the
// keyboard of the given type and the button bar.
template <typename Screen>
EntryParts buildEntry(Screen* screen, int keyboardType)
{
    // The parts are only pointers: each widget is a child of the screen and is deleted with it, so
    // nobody frees them through EntryParts.
    EntryParts parts;
    screen->setStyleSheet(QLatin1String(sheet));
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    parts.caption = label("lFieldCaption", screen);
    parts.step = label("lStep", screen);
    parts.line = new QLineEdit(screen);
    parts.line->setObjectName(QStringLiteral("leField"));
    parts.info = label("lInfo", screen);
    parts.keyboard = new Keyboard(keyboardType, screen);
    parts.back = button("pbBack", QStringLiteral("< Back"), screen);
    parts.next = button("pbNext", QStringLiteral("Next >"), screen);
    layout->addWidget(parts.caption);
    layout->addWidget(parts.step);
    layout->addWidget(parts.line);
    // The info label is the one item with a stretch, so it takes the spare height, and the
    // keyboard and the button bar stay at the bottom.
    layout->addWidget(parts.info, 1);
    layout->addWidget(parts.keyboard, 0, Qt::AlignHCenter);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    bar->addWidget(parts.back);
    bar->addWidget(parts.next);
    layout->addLayout(bar);
    // textChanged comes for typed keys and for setText() alike, so a text put in by setFieldText()
    // also reaches onFieldChanged() if it differs from the old one.
    QObject::connect(parts.line, &QLineEdit::textChanged, screen, [screen] { screen->onFieldChanged(); });
    // The base of the text entry serves both screens here, so the number entry's base has to
    // derive from it too.
    QObject::connect(parts.back, &QPushButton::clicked, screen, &AbstractWgtPaymentText::backClicked);
    QObject::connect(parts.next, &QPushButton::clicked, screen, &AbstractWgtPaymentText::onNextClick);
    QLineEdit* line = parts.line;
    // insert() works at the cursor, replaces a selection and obeys the line's mask and length
    // limit, so the keyboard needs no checks of its own.
    QObject::connect(parts.keyboard, &AbstractKeyboard::keyboardKeyClicked, line, &QLineEdit::insert);
    QObject::connect(parts.keyboard, &AbstractKeyboard::actionButtonClicked, line,
                     [line](AbstractKeyboard::ActionButtonType type) {
                         // Other action keys have no effect on the line.
                         if (type == AbstractKeyboard::Backspace)
                             line->backspace();
                     });
    QObject::connect(parts.keyboard, &AbstractKeyboard::clearClicked, line, &QLineEdit::clear);
    // Activity on the keyboard is passed on as the screen's own signal, so that typing resets the
    // form's timeout.
    QObject::connect(parts.keyboard, &AbstractKeyboard::userActive, screen,
                     [screen] { emit screen->resetFormTimeout(120000); });
    return parts;
}

void setStepText(QLabel* step, qint32 number, qint32 count)
{
    // Step 2 of 3 shows as "2 / 3"; a count below 1 empties the label.
    step->setText(count < 1 ? QString() : QStringLiteral("%1 / %2").arg(number).arg(count));
}

void setLineText(QLineEdit* line, const QString& text)
{
    line->setText(text);
    // With an input mask the line still holds the mask's blanks after an empty text, and the
    // cursor would stand behind them. At 0 the first key lands in the first place.
    if (text.isEmpty())
        line->setCursorPosition(0);
}

}

// --- text entry --------------------------------------------------------------

WgtPaymentText::WgtPaymentText(QWidget* parent) : AbstractWgtPaymentText(parent)
{
    setObjectName(QStringLiteral("WgtPaymentText"));
    // The setters reach their widgets through m_parts, so it has to be filled before any of them
    // is called.
    m_parts = buildEntry(this, 0);
}

void WgtPaymentText::setKeyboards(QString iniPath, QStringList languages)
{
    m_parts.keyboard->setKeyboards(iniPath, languages);
}

void WgtPaymentText::setCurrentLang(QString lang) { m_parts.keyboard->setCurrentLang(lang); }
void WgtPaymentText::setFieldCaption(QString caption) { m_parts.caption->setText(caption); }
void WgtPaymentText::setStep(qint32 number, qint32 count) { setStepText(m_parts.step, number, count); }

void WgtPaymentText::setFieldLimits(QString mask, int maxLength)
{
    // The mask goes first. While one is set, its own length is the limit and setMaxLength()
    // changes nothing; when an empty mask replaces an earlier one, Qt resets the limit, so
    // maxLength has to follow.
    m_parts.line->setInputMask(mask);
    m_parts.line->setMaxLength(maxLength);
}

void WgtPaymentText::setFieldText(QString text) { setLineText(m_parts.line, text); }
// With a mask, text() leaves out the blanks but keeps the separators: 12 typed into the mask
// 999-99 comes back as "12-".
QString WgtPaymentText::getFieldText() { return m_parts.line->text(); }
void WgtPaymentText::enableNextButton(bool enabled) { m_parts.next->setEnabled(enabled); }
// The keyboard alone is translated here; caption, step and info keep their texts until they are
// set again.
void WgtPaymentText::updateTranslation() { m_parts.keyboard->updateTranslation(); }

// --- number entry ------------------------------------------------------------

WgtPaymentNumber::WgtPaymentNumber(QWidget* parent) : AbstractWgtPaymentNumber(parent)
{
    setObjectName(QStringLiteral("WgtPaymentNumber"));
    m_parts = buildEntry(this, 2);
}

void WgtPaymentNumber::setKeyboards(QString iniPath, QStringList languages)
{
    m_parts.keyboard->setKeyboards(iniPath, languages);
}

void WgtPaymentNumber::setCurrentLang(QString lang) { m_parts.keyboard->setCurrentLang(lang); }
void WgtPaymentNumber::setFieldCaption(QString caption) { m_parts.caption->setText(caption); }
void WgtPaymentNumber::setStep(qint32 number, qint32 count) { setStepText(m_parts.step, number, count); }

void WgtPaymentNumber::setFieldLimits(QString mask, int maxLength)
{
    // Mask before length, for the same reason as in WgtPaymentText::setFieldLimits().
    m_parts.line->setInputMask(mask);
    m_parts.line->setMaxLength(maxLength);
}

void WgtPaymentNumber::setFieldText(QString text) { setLineText(m_parts.line, text); }
QString WgtPaymentNumber::getFieldText() { return m_parts.line->text(); }
void WgtPaymentNumber::enableNextButton(bool enabled) { m_parts.next->setEnabled(enabled); }
void WgtPaymentNumber::updateTranslation() { m_parts.keyboard->updateTranslation(); }

// Replaces the texts from buildEntry() whole, arrows included; unlike the confirmation screen,
// nothing is added to the given words.
void WgtPaymentNumber::setButtonsText(QString backText, QString nextText)
{
    m_parts.back->setText(backText);
    m_parts.next->setText(nextText);
}

void WgtPaymentNumber::setButtonsState(bool backVisible, bool backEnabled, bool nextVisible, bool nextEnabled)
{
    m_parts.back->setVisible(backVisible);
    m_parts.back->setEnabled(backEnabled);
    m_parts.next->setVisible(nextVisible);
    m_parts.next->setEnabled(nextEnabled);
}

void WgtPaymentNumber::setKeyboardType(int type)
{
    // The pad's own types: dot and slash, clear and cancel, a wide zero.
    static const int pads[] = {2, 4, 3};
    // Type 1, for example, selects pad 4. A type outside 0 to 2 leaves the present pad in place.
    if (type >= 0 && type < 3)
        m_parts.keyboard->setNumberType(pads[type]);
}

// Shares the info label with setTextInfo(), so the later of the two calls decides what is shown.
void WgtPaymentNumber::setHtmlInfo(QString html) { m_parts.info->setText(html); }

void WgtPaymentNumber::setTextInfo(QString name, QString logoPath, QString text)
{
    // The parts stand one below the other: logo, bold name, text. An empty logo path or text
    // leaves out its line break as well, so no blank line remains.
    QString html = logoPath.isEmpty() ? QString() : QStringLiteral("<img src=\"%1\"/><br/>").arg(logoPath);
    html += QStringLiteral("<b>%1</b>").arg(name);
    if (!text.isEmpty())
        html += QStringLiteral("<br/>") + text;
    m_parts.info->setText(html);
}

// This screen builds no such button, so the call has nothing to show or hide.
void WgtPaymentNumber::showAdminButton(bool) {}

// --- confirmation ------------------------------------------------------------

WgtPostCheck::WgtPostCheck(QWidget* parent) : AbstractWgtPostCheck(parent)
{
    setObjectName(QStringLiteral("WgtPostCheck"));
    setStyleSheet(QLatin1String(sheet));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = label("lTitle", this);
    m_detail = label("lPayFields", this);
    // setDetailStyleSheet() replaces this sheet whole, so a style given there has to name the size
    // and padding again to keep them.
    m_detail->setStyleSheet(QStringLiteral("font-size: 24pt; padding: 20px;"));
    // The three keys stay without text until setButtonProperty() is called.
    m_back = button("pbBack", QString(), this);
    m_middle = button("pbBackToMain", QString(), this);
    m_next = button("pbNext", QString(), this);
    layout->addWidget(m_title);
    layout->addWidget(m_detail, 1);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    bar->addWidget(m_back);
    bar->addWidget(m_middle);
    bar->addWidget(m_next);
    layout->addLayout(bar);
    connect(m_back, &QPushButton::clicked, this, &AbstractWgtPostCheck::backClicked);
    connect(m_next, &QPushButton::clicked, this, &AbstractWgtPostCheck::nextClicked);
    connect(m_middle, &QPushButton::clicked, this, &AbstractWgtPostCheck::toMainMenuClicked);
}

// Writes the same title and detail labels as setPaymentData(); the later call wins.
void WgtPostCheck::setCustomData(QString title, QString iconPath, QString detail)
{
    Q_UNUSED(iconPath)
    m_title->setText(title);
    m_detail->setText(detail);
}

void WgtPostCheck::setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                     QString middleText, bool middleVisible)
{
    // The arrows are added here, so the caller passes the bare words. The middle key gets none.
    m_back->setText(QStringLiteral("< ") + backText);
    m_back->setVisible(backVisible);
    m_next->setText(nextText + QStringLiteral(" >"));
    m_next->setVisible(nextVisible);
    m_middle->setText(middleText);
    m_middle->setVisible(middleVisible);
}

void WgtPostCheck::setDetailStyleSheet(QString style) { m_detail->setStyleSheet(style); }

void WgtPostCheck::setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows)
{
    Q_UNUSED(iconPath)
    m_title->setText(providerName.toHtmlEscaped());
    m_detail->setText(rowsTable(rows));
}

// Nothing to do: the texts on this screen come in through its setters.
void WgtPostCheck::updateTranslation() {}

// --- cash-in -----------------------------------------------------------------

WgtTarvik::WgtTarvik(QWidget* parent) : AbstractWgtTarvik(parent)
{
    setObjectName(QStringLiteral("WgtTarvik"));
    // The plain QLabel rule is weaker than the rules with an object name, so lTitle keeps the 32pt
    // of the shared sheet, lAmount and lToPay get 36pt and the other labels 24pt.
    setStyleSheet(QLatin1String(sheet) + QStringLiteral("QLabel { font-size: 24pt; }\n"
                                                        "QLabel#lAmount, QLabel#lToPay { font-size: 36pt; }\n"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_provider = label("lTitle", this);
    m_data = label("lPayFields", this);
    m_howToPay = label("lHowToPay", this);
    m_description = label("lAmountDescription", this);
    m_amount = label("lAmount", this);
    m_commissionCaption = label("lTextCommission", this);
    m_commission = label("lCommission", this);
    m_toPayCaption = label("lTextToPay", this);
    m_toPay = label("lToPay", this);
    // One label holds all extra amounts, a line for each; updateCustomAmount() writes it anew.
    m_custom = label("lCustomAmounts", this);
    for (QLabel* l : {m_provider, m_data, m_howToPay, m_description, m_amount, m_commissionCaption, m_commission,
                      m_toPayCaption, m_toPay, m_custom})
        layout->addWidget(l);
    // Takes the spare height, which keeps the labels at the top and the button bar at the bottom.
    layout->addStretch(1);
    m_back = button("pbBack", QString(), this);
    m_next = button("pbNext", QString(), this);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    bar->addWidget(m_back);
    bar->addWidget(m_next);
    layout->addLayout(bar);
    connect(m_back, &QPushButton::clicked, this, &AbstractWgtTarvik::backClicked);
    connect(m_next, &QPushButton::clicked, this, &AbstractWgtTarvik::nextClicked);
}

// The value label is also written by setAmounts(), which leaves caption and visibility alone.
void WgtTarvik::setCommission(QString caption, QString value, bool visible)
{
    m_commissionCaption->setText(caption);
    m_commission->setText(value);
    m_commissionCaption->setVisible(visible);
    m_commission->setVisible(visible);
}

void WgtTarvik::setToPay(QString caption, QString value, bool visible)
{
    m_toPayCaption->setText(caption);
    m_toPay->setText(value);
    m_toPayCaption->setVisible(visible);
    m_toPay->setVisible(visible);
}

void WgtTarvik::setButtonsText(QString backText, QString nextText)
{
    m_back->setText(backText);
    m_next->setText(nextText);
}

void WgtTarvik::setHowToPayText(QString text) { m_howToPay->setText(text); }

void WgtTarvik::addCustomAmount(QString name, QString caption)
{
    // A name already known is ignored: its first caption and its present value stay.
    for (const auto& entry : m_customCaptions)
        if (entry.first == name)
            return;
    // The caption has to be in the list before the update, which passes over names it does not
    // find there. The new line then shows its caption with an empty value.
    m_customCaptions.append(qMakePair(name, caption));
    updateCustomAmount(name, QString());
}

// Rebuilds all lines in the order in which the amounts were added. With the captions Fee and
// Bonus, setting the second to 5 gives "Fee: " and below it "Bonus: 5". For an unknown name
// neither the values nor the label change.
void WgtTarvik::updateCustomAmount(QString name, QString value)
{
    bool known = false;
    QStringList lines;
    for (const auto& entry : m_customCaptions) {
        if (entry.first == name) {
            known = true;
            // Stored before the line is put together below, so that the same pass already shows
            // the new value.
            m_customValues[name] = value;
        }
        lines << entry.second + QStringLiteral(": ") + m_customValues.value(entry.first);
    }
    if (known)
        m_custom->setText(lines.join(QStringLiteral("<br/>")));
}

void WgtTarvik::setPaymentDescription(QString text) { m_description->setText(text); }

void WgtTarvik::setAmounts(QString amount, QString commission, QString toPay)
{
    m_amount->setText(amount);
    // Only the commission is set in bold here; setCommission() writes its value plain into the
    // same label.
    m_commission->setText(QStringLiteral("<b>") + commission + QStringLiteral("</b>"));
    m_toPay->setText(toPay);
}

void WgtTarvik::setButtonsState(bool backEnabled, bool nextEnabled)
{
    m_back->setEnabled(backEnabled);
    m_next->setEnabled(nextEnabled);
}

void WgtTarvik::setPaymentData(QString providerName, QString iconPath, PaymentDataRows rows)
{
    Q_UNUSED(iconPath)
    m_provider->setText(providerName.toHtmlEscaped());
    m_data->setText(rowsTable(rows));
}

// Amounts and payment data stay on screen through a language change until the setters bring new
// texts.
void WgtTarvik::updateTranslation() {}
