/*
 * Builds an on-screen keyboard from a .ui form, finds its keys by object name and turns their
 * clicks into signals. The type given to the constructor picks the form; keys the form lacks are
 * skipped. A character key sends its own caption, so whatever sets the captions also decides what
 * is typed: for letters that is refreshKeyTexts, from the current language and the checked state
 * of Caps, Shift and Alt. Action keys go through one signal mapper to actionClicked, which updates
 * that state before it reports the key. Layout texts need setKeyboards to be called first.
 */
#include "keyboard.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QSettings>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QUiLoader>
#include <QVBoxLayout>

namespace {

const char* const keyboardFolder = ":/keyboard/";

// Fixed texts of the small keyboard's Alt layer, key by key.
const struct { const char* key; const char* text; } altLayer[] = {
    {"pb_1_1", "!"},
    {"pb_2_1", "1"}, {"pb_2_2", "2"}, {"pb_2_3", "3"}, {"pb_2_4", "4"}, {"pb_2_5", "5"}, {"pb_2_6", "6"},
    {"pb_2_7", "7"}, {"pb_2_8", "8"}, {"pb_2_9", "9"}, {"pb_2_10", "0"}, {"pb_2_11", "_"}, {"pb_2_12", "="},
    {"pb_3_1", "+"}, {"pb_3_2", "-"}, {"pb_3_3", "/"}, {"pb_3_4", "*"}, {"pb_3_5", ";"}, {"pb_3_6", ":"},
    {"pb_3_7", "?"}, {"pb_3_8", "$"}, {"pb_3_9", "<"}, {"pb_3_10", ">"}, {"pb_3_11", "'"},
    {"pb_4_1", "("}, {"pb_4_2", ")"}, {"pb_4_3", "["}, {"pb_4_4", "]"}, {"pb_4_5", "."}, {"pb_4_6", ","},
    {"pb_4_7", "~"}, {"pb_4_8", "%"}, {"pb_4_9", "@"}};

// Letter keys of both text keyboards (the ones the Alt layer covers), and
// those only the full keyboard has; the layouts file's rows hold 13, 13, 11
// and 10 keys.
QStringList sharedLetterKeys()
{
    // 1 + 12 + 11 + 9 = 33 keys, the same ones altLayer lists. A key in only one of the two lists
    // would keep its old caption when Alt is switched on or off.
    QStringList keys{QStringLiteral("pb_1_1")};
    for (int c = 1; c <= 12; ++c)
        keys << QStringLiteral("pb_2_%1").arg(c);
    for (int c = 1; c <= 11; ++c)
        keys << QStringLiteral("pb_3_%1").arg(c);
    for (int c = 1; c <= 9; ++c)
        keys << QStringLiteral("pb_4_%1").arg(c);
    return keys;
}

QStringList fullOnlyLetterKeys()
{
    // 12 + 2 = 14 keys, which with the 33 shared ones make up the 47 of the layouts file's rows.
    QStringList keys;
    for (int c = 2; c <= 13; ++c)
        keys << QStringLiteral("pb_1_%1").arg(c);
    keys << QStringLiteral("pb_2_13") << QStringLiteral("pb_4_10");
    return keys;
}

// "pb_2_5" -> "pbK2_5", the key's name in the layouts file.
QString layoutKey(const QString& objectName)
{
    return QStringLiteral("pbK") + objectName.mid(3);
}

// Position i holds the caption of the key "pbDigit_<i + 1>", so in calculator order pbDigit_1
// shows, and types, 7.
const char* const digitOrderPhone[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
const char* const digitOrderCalculator[9] = {"7", "8", "9", "4", "5", "6", "1", "2", "3"};

}

Keyboard::Keyboard(int type, QWidget* parent)
    : AbstractKeyboard(parent), m_type(type), m_langIndex(0), m_layouts(nullptr), m_mapper(nullptr),
      m_frame(nullptr), m_caps(nullptr), m_shift(nullptr), m_alt(nullptr), m_lang(nullptr), m_clear(nullptr),
      m_cancel(nullptr), m_pages(nullptr)
{
    // The constructor can return before the digit keys are looked up, so the pointers must be null
    // from the start.
    for (QPushButton*& d : m_digits)
        d = nullptr;

    QUiLoader loader;
    loader.setLanguageChangeEnabled(true);
    loader.setTranslationEnabled(true);
    QFile file(formPath(type));
    // An unknown type has an empty path, which does not open. The keyboard then stays without a
    // form, and so without a frame or keys.
    QWidget* form = file.open(QIODevice::ReadOnly) ? loader.load(&file, this) : nullptr;
    if (form) {
        resize(form->size());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
    }

    // Made before the first early return and before mapAction, which uses it unchecked.
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &Keyboard::actionClicked);
    m_frame = findChild<QFrame*>(QStringLiteral("fKeyboard"));
    // Without the frame key() returns null for every name, so the later calls find nothing to
    // change.
    if (!m_frame)
        return;

    if (type == TextFull || type == TextSmall) {
        QStringList letters = sharedLetterKeys();
        if (type == TextFull)
            letters += fullOnlyLetterKeys();
        for (const QString& name : letters) {
            // m_letters holds only the keys that were found, so setKeyTexts can look up any name
            // and skip the null ones.
            if (QPushButton* b = key(name)) {
                m_letters.insert(name, b);
                connect(b, &QPushButton::clicked, this, &Keyboard::keyClicked);
            }
        }
        // The space key is not put into m_letters, so a layout never changes its caption.
        if (QPushButton* space = key(QStringLiteral("pbSpace")))
            connect(space, &QPushButton::clicked, this, &Keyboard::keyClicked);
        mapAction(QStringLiteral("pbBackspace"), Backspace);
        if (type == TextFull) {
            mapAction(QStringLiteral("pbLeft"), Left);
            mapAction(QStringLiteral("pbRight"), Right);
            mapAction(QStringLiteral("pbUp"), Up);
            mapAction(QStringLiteral("pbDown"), Down);
            mapAction(QStringLiteral("pbEnter"), Enter);
            mapAction(QStringLiteral("pbTab"), Tab);
        } else {
            // Only the small keyboard gets an Alt button. On the full one m_alt stays null and
            // isAlt() is false.
            m_alt = key(QStringLiteral("pbAlt"));
            mapAction(QStringLiteral("pbAlt"), Alt);
        }
        m_caps = key(QStringLiteral("pbCaps"));
        m_shift = key(QStringLiteral("pbShift"));
        m_lang = key(QStringLiteral("pbLang"));
        mapAction(QStringLiteral("pbCaps"), Caps);
        mapAction(QStringLiteral("pbShift"), Shift);
        mapAction(QStringLiteral("pbLang"), Lang);
        return;
    }

    if (!isNumberPad())
        return;
    for (int i = 0; i < 9; ++i)
        m_digits[i] = key(QStringLiteral("pbDigit_%1").arg(i + 1));
    m_clear = key(QStringLiteral("pb_Clear"));
    m_cancel = key(QStringLiteral("pb_Cancel"));
    m_pages = m_frame->findChild<QStackedWidget*>(QStringLiteral("buttonType"));
    // These captions do not depend on the digit order. The three zero keys have names of their
    // own, and each is connected if the form has it.
    const struct { const char* name; const char* text; } fixedKeys[] = {
        {"pbDigit_0", "0"}, {"pbDigit_02", "0"}, {"pbDigit_03", "0"}, {"pbDigit_Dot", "."}, {"pbDigit_Slash", "/"}};
    for (const auto& k : fixedKeys) {
        if (QPushButton* b = key(QLatin1String(k.name))) {
            b->setText(QLatin1String(k.text));
            connect(b, &QPushButton::clicked, this, &Keyboard::keyClicked);
        }
    }
    updateTranslation();
    // Must come after the lookups of m_pages and the digit keys, since it picks the page and
    // writes the digits.
    setNumberType(type);
    for (QPushButton* d : m_digits) {
        if (d)
            connect(d, &QPushButton::clicked, this, &Keyboard::keyClicked);
    }
    // Cancel and Clear are passed straight on as the base class's signals, without keyClicked, so
    // they emit no userActive here.
    if (m_cancel)
        connect(m_cancel, &QPushButton::clicked, this, &AbstractKeyboard::cancelClicked);
    if (m_clear)
        connect(m_clear, &QPushButton::clicked, this, &AbstractKeyboard::clearClicked);
}

Keyboard::~Keyboard() = default;

QString Keyboard::formPath(int type)
{
    QString name;
    if (type == TextFull)
        name = QStringLiteral("_text_full");
    else if (type == TextSmall)
        name = QStringLiteral("_text_small");
    else if (type >= NumberDotSlash && type <= NumberClearCancel)
        name = QStringLiteral("_number");
    else
        return QString();
    // TextSmall gives ":/keyboard/keyboard_text_small.ui". The number pads all share one form,
    // which lets setNumberType change from one to another without loading again.
    return QLatin1String(keyboardFolder) + QStringLiteral("keyboard") + name + QStringLiteral(".ui");
}

bool Keyboard::isNumberPad() const
{
    // The range test needs the number pad types to stay consecutive in the enum, with these two at
    // its ends.
    return m_type >= NumberDotSlash && m_type <= NumberClearCancel;
}

QPushButton* Keyboard::key(const QString& name) const
{
    return m_frame ? m_frame->findChild<QPushButton*>(name) : nullptr;
}

void Keyboard::mapAction(const QString& name, ActionButtonType type)
{
    QPushButton* b = key(name);
    if (!b)
        return;
    // The mapper hands the action's number to actionClicked, which casts it back to the enum.
    m_mapper->setMapping(b, int(type));
    connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
}

void Keyboard::setKeyboards(QString iniPath, QStringList languages)
{
    // The old settings object may be null here, which delete allows.
    delete m_layouts;
    m_layouts = new QSettings(iniPath, QSettings::IniFormat, this);
    m_languages.clear();
    // The languages keep the order and spelling of the file's groups, not those of the argument,
    // and a language the file lacks is dropped.
    for (const QString& group : m_layouts->childGroups()) {
        if (languages.contains(group, Qt::CaseInsensitive))
            m_languages << group;
    }
    // The old index could point past the end of the new list.
    m_langIndex = 0;
    uncheck(m_caps);
    uncheck(m_shift);
    uncheck(m_alt);
    refreshKeyTexts();
}

void Keyboard::setCurrentLang(QString langId)
{
    int index = -1;
    for (int i = 0; i < m_languages.size() && index < 0; ++i) {
        if (m_languages.at(i).compare(langId, Qt::CaseInsensitive) == 0)
            index = i;
    }
    // An unknown language changes nothing: the current one and the latched keys stay.
    if (index < 0)
        return;
    m_langIndex = quint8(index);
    // The buttons are unchecked directly, not through setCaps and its like, so that the captions
    // are rewritten once and not after each step.
    uncheck(m_caps);
    uncheck(m_shift);
    uncheck(m_alt);
    refreshKeyTexts();
}

void Keyboard::uncheck(QPushButton* button)
{
    if (button)
        button->setChecked(false);
}

void Keyboard::setShift(bool on)
{
    if (!m_shift)
        return;
    // setChecked does not emit clicked, so changing the state from code does not run actionClicked
    // or report an action.
    m_shift->setChecked(on);
    refreshKeyTexts();
}

void Keyboard::setCaps(bool on)
{
    if (!m_caps)
        return;
    m_caps->setChecked(on);
    refreshKeyTexts();
}

void Keyboard::setAlt(bool on)
{
    if (!m_alt)
        return;
    m_alt->setChecked(on);
    refreshKeyTexts();
}

void Keyboard::setNumberType(int type)
{
    // A text keyboard cannot become a number pad, nor a pad a text keyboard, as their forms
    // differ.
    if (!isNumberPad() || type < NumberDotSlash || type > NumberClearCancel)
        return;
    m_type = type;
    if (m_pages) {
        const char* page = type == NumberDotSlash ? "page_Numbers"
                         : type == NumberWideZero ? "page_Zero" : "page_ClearCancel";
        if (QWidget* w = m_pages->findChild<QWidget*>(QLatin1String(page)))
            m_pages->setCurrentWidget(w);
    }
    // The digit keys send their captions, so rewriting these is all it takes to change the order;
    // the connections stay.
    const char* const* order = type == NumberClearCancel ? digitOrderCalculator : digitOrderPhone;
    for (int i = 0; i < 9; ++i) {
        if (m_digits[i])
            m_digits[i]->setText(QLatin1String(order[i]));
    }
}

QString Keyboard::nextLanguage() const
{
    if (m_languages.isEmpty())
        return QString();
    // Wraps round: with three languages and index 2, (2 + 1) % 3 gives 0. A single language is
    // followed by itself.
    return m_languages.at((m_langIndex + 1) % m_languages.size());
}

void Keyboard::setKeyTexts(QString lang, bool caps, bool alt)
{
    if (isNumberPad())
        return;
    // The language key shows the language a press will switch to, counted from m_langIndex and not
    // from the lang argument.
    if (m_lang)
        m_lang->setText(nextLanguage());

    // The group as the file stores it: INI groups are case-sensitive here.
    QString group;
    // The group is searched for without regard to case, so lang may be spelled otherwise than in
    // the file.
    if (m_layouts && !lang.isEmpty()) {
        for (const QString& g : m_layouts->childGroups()) {
            if (g.compare(lang, Qt::CaseInsensitive) == 0) {
                group = g;
                break;
            }
        }
    }
    auto value = [&](const QString& objectName) {
        if (group.isEmpty())
            return QString();
        // For the group "en" with caps on, pb_2_5 is read from "en/caps/pbK2_5". A key missing
        // from the file gives an empty caption, as does a language without a group.
        return m_layouts->value(group + QLatin1Char('/') + QLatin1String(caps ? "caps" : "normal") + QLatin1Char('/')
                                + layoutKey(objectName)).toString();
    };

    // The Alt layer is the same for every language and ignores caps.
    if (alt) {
        for (const auto& k : altLayer) {
            if (QPushButton* b = m_letters.value(QLatin1String(k.key)))
                b->setText(QLatin1String(k.text));
        }
    } else {
        for (const QString& name : sharedLetterKeys()) {
            if (QPushButton* b = m_letters.value(name))
                b->setText(value(name));
        }
    }
    // These keys have no Alt text, so they take the layout's even when alt is set. On the small
    // keyboard none of them is in m_letters and the loop does nothing.
    for (const QString& name : fullOnlyLetterKeys()) {
        if (QPushButton* b = m_letters.value(name))
            b->setText(value(name));
    }
}

void Keyboard::refreshKeyTexts()
{
    // Caps and Shift select the same layer; they differ in that keyClicked releases Shift after
    // one key.
    setKeyTexts(currentLang(), isCaps() || isShift(), isAlt());
}

bool Keyboard::isCaps()
{
    return m_caps && m_caps->isChecked();
}

bool Keyboard::isShift()
{
    return m_shift && m_shift->isChecked();
}

bool Keyboard::isAlt()
{
    return m_alt && m_alt->isChecked();
}

QString Keyboard::currentLang()
{
    // value() gives an empty string when the list is empty, and setKeyTexts then blanks the
    // letters.
    return m_languages.value(m_langIndex);
}

int Keyboard::keyboardType()
{
    return m_type;
}

bool Keyboard::setButtonText(QString objectName, QString text)
{
    QPushButton* b = key(objectName);
    if (!b)
        return false;
    // On a letter key the text lasts only until the captions are next refreshed.
    b->setText(text);
    return true;
}

void Keyboard::updateTranslation()
{
    // Captions do not follow a language change by themselves, so this has to be called again after
    // one.
    if (m_cancel)
        m_cancel->setText(tr("Cancel"));
    if (m_clear)
        m_clear->setText(tr("Clear"));
}

void Keyboard::keyClicked()
{
    auto* b = qobject_cast<QPushButton*>(sender());
    if (!b)
        return;
    emit userActive();
    // Space is known by its object name, since its caption need not be a space. A single "&" in a
    // button's text marks a shortcut letter, so the key that shows "&" carries "&&" and must send
    // just one.
    if (b->objectName().toLower() == QLatin1String("pbspace"))
        emit keyboardKeyClicked(QStringLiteral(" "));
    else if (b->text() == QLatin1String("&&"))
        emit keyboardKeyClicked(QStringLiteral("&"));
    else
        emit keyboardKeyClicked(b->text());
    // Shift holds for one key. It is released after the caption has been sent, because the refresh
    // rewrites the caption: done earlier, a shifted "A" would go out as "a".
    if (isShift())
        setShift(false);
}

void Keyboard::actionClicked(int bType)
{
    emit userActive();
    // A checkable button has already toggled when its click arrives, so each latch case only
    // releases the other two and redraws. That keeps at most one of Alt, Shift and Caps on after a
    // press.
    switch (bType) {
    case Alt:
        if (isShift())
            setShift(false);
        if (isCaps())
            setCaps(false);
        refreshKeyTexts();
        break;
    case Shift:
        if (isCaps())
            setCaps(false);
        if (isAlt())
            setAlt(false);
        refreshKeyTexts();
        break;
    case Caps:
        if (isShift())
            setShift(false);
        if (isAlt())
            setAlt(false);
        refreshKeyTexts();
        break;
    case Lang:
        if (isAlt())
            setAlt(false);
        // setCurrentLang also releases Caps and Shift, so with a single language the press still
        // resets them.
        if (!m_languages.isEmpty())
            setCurrentLang(nextLanguage());
        break;
    // The other actions, such as Backspace and the arrows, leave a latched Shift as it is.
    default:
        break;
    }
    // Sent last, so that a receiver asking for the language or the latches gets the new state.
    emit actionButtonClicked(ActionButtonType(bType));
}
