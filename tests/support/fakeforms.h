/*
 * Provides a skin without artwork whose screens turn what they are told into strings, flags and
 * lists that a test can compare. FakeForms is the entry point: its factories check whether a
 * screen is allowed, create the fake and register it with the base. Screens with buttons create
 * real push buttons and pass them to the base's setMapping(), so a button is later identified by
 * its place in the list. Most setters keep just the latest value, while lists such as calls, ticks
 * or timers keep the order of events. Text entry goes through a real QLineEdit, shared by both
 * entry screens through a template.
 */
#pragma once

// A test skin and its small screens: each records what the base asks of it.

#include <interface/abstractadminform.h>
#include <interface/abstractadmininfoform.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>
#include <interface/abstractkeyboard.h>
#include <interface/abstractlogsform.h>
#include <interface/abstractmainform.h>
#include <interface/abstractnewencashmentform.h>
#include <interface/abstractnoworkform.h>
#include <interface/abstractpaysearchform.h>
#include <interface/abstractprovidersearchform.h>
#include <interface/abstractsettingsform.h>
#include <interface/abstractwgtadvertform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtpaymentbuttons.h>
#include <interface/abstractwgtpaymentnumber.h>
#include <interface/abstractwgtpostcheck.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtprovidergroup.h>
#include <interface/abstractwgtquestion.h>
#include <interface/abstractwgtselect.h>
#include <interface/abstractwgttarvik.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

// A plain struct and no QObject, so it can stand as second base beside a widget class; moc needs
// the QObject base first and allows only one.
struct CallLog
{
    QStringList calls;
    void add(const QString& c) { calls << c; }
};

// Records what the host asks of it and keeps the Shift state; a test plays
// the keys by emitting the keyboard's signals.
class FakeKeyboard : public AbstractKeyboard, public CallLog
{
    Q_OBJECT
public:
    // The kind is fixed here and returned by keyboardType(). No keys are laid out inside, so the
    // size is set by hand.
    explicit FakeKeyboard(int type) : m_type(type) { resize(400, 200); }
    void setKeyboards(QString path, QStringList languages) override
    {
        // Path "kb" with the languages ru and en is logged as "setKeyboards kb ru,en".
        add("setKeyboards " + path + " " + languages.join(','));
    }
    // Visible in calls only: currentLang() goes on answering an empty string.
    void setCurrentLang(QString lang) override { add("setCurrentLang " + lang); }
    // Shift is the one modifier that can be read back; it leaves no entry in calls. Caps and Alt
    // are dropped and read as off.
    void setShift(bool on) override { shift = on; }
    void setCaps(bool) override {}
    void setAlt(bool) override {}
    void setNumberType(int) override {}
    void setKeyTexts(QString, bool, bool) override {}
    bool isCaps() override { return false; }
    bool isShift() override { return shift; }
    bool isAlt() override { return false; }
    QString currentLang() override { return QString(); }
    int keyboardType() override { return m_type; }
    bool setButtonText(QString, QString) override { return false; }
    void updateTranslation() override { add("updateTranslation"); }

    bool shift = false;

private:
    int m_type;
};

// Holds as many favourite and group buttons as the constructor is told, so a test can choose how
// much fits on one page.
class FakeSelect : public AbstractWgtSelect, public CallLog
{
    Q_OBJECT
public:
    explicit FakeSelect(int favoriteCount = 2, int groupCount = 3)
    {
        // The buttons are children of this widget and die with it; the lists only point at them.
        // Both lists must be filled before setMapping() receives them.
        for (int i = 0; i < favoriteCount; ++i)
            favorites << new QPushButton(this);
        for (int i = 0; i < groupCount; ++i)
            groups << new QPushButton(this);
        setMapping(favorites, groups);
    }
    void setButtonIcon(QObject*, QString path) override { add("icon " + path); }
    // The button itself is not logged, so the position of a group shows only in the order of the
    // entries.
    void setGroupButton(QObject*, QString, QString name) override { add("group " + name); }
    void setNextPageEnabled(bool on) override { nextEnabled = on; }
    void setPrevPageEnabled(bool on) override { prevEnabled = on; }
    void setPageInfo(int first, int last, int total) override
    {
        // First 1, last 3 and total 7 read "1-3/7".
        pageInfo = QString("%1-%2/%3").arg(first).arg(last).arg(total);
        // The total is also a dynamic property, readable through QObject without knowing this
        // type.
        setProperty("groupTotal", total);
    }
    void setGroupPageVisible(bool on) override { pagingVisible = on; }
    void setDispetcherInfo(QString) override {}
    void updateTranslation() override { add("updateTranslation"); }

    QList<QObject*> favorites;
    QList<QObject*> groups;
    bool nextEnabled = false;
    bool prevEnabled = false;
    bool pagingVisible = false;
    QString pageInfo;
};

// Shows one page of four buttons; texts maps a button's index to what it displays.
class FakeProviderGroup : public AbstractWgtProviderGroup, public CallLog
{
    Q_OBJECT
public:
    FakeProviderGroup()
    {
        for (int i = 0; i < 4; ++i)
            buttons << new QPushButton(this);
        setMapping(buttons);
    }
    void setProviderButton(QObject* button, QString text, QString, bool isGroup) override
    {
        // The prefix tells a group from a provider: "Games" as a group becomes "G:Games",
        // otherwise "P:Games". An empty text stays empty without a prefix, which marks an unused
        // button. A button that is not in the list has index -1 and never appears in shown().
        texts[buttons.indexOf(button)] = text.isEmpty() ? QString() : (isGroup ? "G:" : "P:") + text;
    }
    void setGroupInfo(QString name, QString) override { groupName = name; }
    void setPageInfo(int page, int count) override { pageInfo = QString("%1/%2").arg(page).arg(count); }
    void updateTranslation() override { add("updateTranslation"); }
    // Gives one entry per button in order, with an empty string for a button that was never set,
    // so the result has four entries at all times.
    QStringList shown() const
    {
        QStringList l;
        for (int i = 0; i < buttons.size(); ++i)
            l << texts.value(i);
        return l;
    }

    QList<QObject*> buttons;
    QMap<int, QString> texts;
    QString groupName;
    QString pageInfo;
};

// Entry widgets on a real line edit, as the skins build them.
template <class Base>
class EntryWidget : public Base, public CallLog
{
public:
    // moc does not handle class templates, so Q_OBJECT stands in the concrete subclasses and this
    // constructor connects to a lambda instead of a slot.
    EntryWidget() : edit(new QLineEdit(this))
    {
        // textChanged also fires when the program changes the text, so setFieldText() with a new
        // text reaches onFieldChanged() just as typing does. The explicit this-> is needed because
        // the method comes from a base that depends on the template parameter.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this]() { this->onFieldChanged(); });
    }
    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    void setFieldCaption(QString c) override { caption = c; }
    void setStep(qint32 n, qint32 c) override { step = QString("%1/%2").arg(n).arg(c); }
    void setFieldLimits(QString mask, int maxLength) override
    {
        // The mask must come first. While a mask is set, QLineEdit takes its length from the mask
        // and ignores setMaxLength(); clearing an old mask afterwards would put the length back to
        // the default.
        edit->setInputMask(mask);
        // 32767 is QLineEdit's own default, so zero or a negative length means no limit.
        edit->setMaxLength(maxLength > 0 ? maxLength : 32767);
    }
    void setFieldText(QString text) override { edit->setText(text); }
    // displayText() keeps the blanks of places not yet filled, which text() strips: with the mask
    // "(999)" and the digits 12 it gives "(12 )".
    QString getFieldText() override { return edit->displayText(); }
    void enableNextButton(bool on) override { nextEnabled = on; }
    void updateTranslation() override {}

    QLineEdit* edit;
    QString caption;
    QString step;
    bool nextEnabled = false;
};

// Adds nothing but a meta-object of its own to the shared entry widget.
class FakePaymentText : public EntryWidget<AbstractWgtPaymentText>
{
    Q_OBJECT
};

// Extends the entry widget with the navigation buttons, the info area and the keyboard type, each
// kept as last set.
class FakePaymentNumber : public EntryWidget<AbstractWgtPaymentNumber>
{
    Q_OBJECT
public:
    void setButtonsText(QString back, QString next) override { buttonsText = back + "|" + next; }
    void setButtonsState(bool backVisible, bool backOn, bool nextVisible, bool nextOn) override
    {
        // Booleans print as 1 or 0, so "back:11 next:10" means that both buttons are visible and
        // only back is enabled.
        buttonsState = QString("back:%1%2 next:%3%4").arg(backVisible).arg(backOn).arg(nextVisible).arg(nextOn);
    }
    void setKeyboardType(int type) override { keyboardType = type; }
    // Shares info with setTextInfo(), so the prefix tells which of the two was called last.
    void setHtmlInfo(QString html) override { info = "html:" + html; }
    void setTextInfo(QString name, QString logo, QString text) override
    {
        // The three texts are filled in by one arg() call, so a percent sign inside a name is not
        // taken for a placeholder.
        info = QString("text:%1|%2|%3").arg(name, logo, text);
    }
    void showAdminButton(bool show) override { adminButton = show; }

    QString info;
    QString buttonsText;    // "back|next"
    QString buttonsState;   // "back:<visible><enabled> next:<visible><enabled>"
    bool adminButton = false;
    // Stays -1 until setKeyboardType() is called.
    int keyboardType = -1;
};

// Offers three variant buttons per page; captions, steps and the visibility of the back button are
// not kept.
class FakePaymentButtons : public AbstractWgtPaymentButtons, public CallLog
{
    Q_OBJECT
public:
    FakePaymentButtons()
    {
        // Three buttons match the three values that shown() returns; change both together.
        for (int i = 0; i < 3; ++i)
            buttons << new QPushButton(this);
        setMapping(buttons);
    }
    void setFieldCaption(QString) override {}
    void setStep(qint32, qint32) override {}
    // Filed under the button's index; an empty text overwrites the earlier one, so a cleared
    // button reads as empty in shown().
    void setVariantInfo(QObject* button, QString text) override { texts[buttons.indexOf(button)] = text; }
    void showNextButton(bool on) override { nextVisible = on; }
    void showBackButton(bool) override {}
    void changeBackButtonText(bool back) override { backIsBack = back; }
    void updateTranslation() override { add("updateTranslation"); }
    QStringList shown() const { return {texts.value(0), texts.value(1), texts.value(2)}; }

    QList<QObject*> buttons;
    QMap<int, QString> texts;
    bool nextVisible = false;
    bool backIsBack = false;
};

// Keeps only the latest texts, joined by a bar, so a repeated call leaves no trace of the one
// before.
class FakeChangeProvider : public AbstractWgtChangeProvider
{
    Q_OBJECT
public:
    void setProvidersInfo(QString staying, QString other) override { providers = staying + "|" + other; }
    QString providers;
    void setCustomInfo(QString text, QString stay, QString change) override { custom = text + "|" + stay + "|" + change; }
    QString custom;   // "text|stay|change"
    void updateTranslation() override {}
};

// Holds the data of two ways to fill the screen, custom text and payment rows, side by side;
// filling one does not clear the other, except for the icon they share.
class FakePostCheck : public AbstractWgtPostCheck
{
    Q_OBJECT
public:
    void setCustomData(QString t, QString icon, QString d) override
    {
        title = t;
        // setPaymentData() writes the same field, so iconPath comes from whichever call was last.
        iconPath = icon;
        detail = d;
    }
    void setButtonProperty(QString back, bool backShown, QString next, bool nextShown, QString middle,
                           bool middleShown) override
    {
        // Caption and visibility alternate in the order back, next, middle: "Back:1|Pay:1|:0" has
        // no middle button.
        buttons = QString("%1:%2|%3:%4|%5:%6").arg(back).arg(backShown).arg(next).arg(nextShown).arg(middle).arg(middleShown);
    }
    void setDetailStyleSheet(QString) override {}
    // An override hides the base's other overloads of the same name; the using declaration after
    // it makes them callable on this type again.
    void setPaymentData(QString name, QString icon, PaymentDataRows r) override
    {
        providerName = name;
        iconPath = icon;
        rows = r;
    }
    using AbstractWgtPostCheck::setPaymentData;
    // Counted, not just flagged, so a test can tell one retranslation from several.
    void updateTranslation() override { ++translations; }

    QString providerName;
    QString iconPath;
    PaymentDataRows rows;
    int translations = 0;
    QString title;
    QString detail;
    QString buttons;
};

// Keeps the amounts, the payment rows and every button state it was given; commission, sum to pay
// and captions are dropped.
class FakeTarvik : public AbstractWgtTarvik
{
    Q_OBJECT
public:
    void setCommission(QString, QString, bool) override {}
    void setToPay(QString, QString, bool) override {}
    void setButtonsText(QString, QString) override {}
    void setHowToPayText(QString) override {}
    // Registers the name with an empty value; adding a name again resets its value.
    void addCustomAmount(QString name, QString) override { custom.insert(name, QString()); }
    void updateCustomAmount(QString name, QString value) override
    {
        // An update for a name that was not added is ignored, so a value in custom shows that
        // addCustomAmount() came first.
        if (custom.contains(name))
            custom[name] = value;
    }
    void setPaymentDescription(QString) override {}
    // Replaces all three values at once, in the order of the parameters. The using declaration
    // after it keeps the base's overloads visible.
    void setAmounts(QString a, QString c, QString t) override { amounts = QStringList({a, c, t}); }
    using AbstractWgtTarvik::setAmounts;
    // Appended and not overwritten, so a test can also see a button that was enabled for a moment
    // and then disabled again.
    void setButtonsState(bool backEnabled, bool nextEnabled) override { states << qMakePair(backEnabled, nextEnabled); }
    void setPaymentData(QString name, QString icon, PaymentDataRows r) override
    {
        providerName = name;
        iconPath = icon;
        rows = r;
    }
    using AbstractWgtTarvik::setPaymentData;
    void updateTranslation() override {}

    QMap<QString, QString> custom;
    QList<QPair<bool, bool>> states; // (back, next)
    QStringList amounts;
    QString providerName;
    QString iconPath;
    PaymentDataRows rows;
};

// messageFrame is shared: three of the setters change it, and the last one called decides.
class FakeCashout : public AbstractWgtCashout
{
    Q_OBJECT
public:
    void setNextEnabled(bool on) override { nextEnabled = on; }
    void setNextButtonText(QString t) override { nextText = t; }
    // Sets the frame as told but leaves text alone, so an earlier message stays readable in text.
    void setInfo(QString safe, QString purse, bool frame) override
    {
        info = safe + "|" + purse;
        messageFrame = frame;
    }
    // Undoes setText(): both the message and its frame go, while info remains.
    void initText() override { text.clear(); messageFrame = false; }
    void setText(QString t) override { text = t; messageFrame = true; }
    // Collects the remaining values in order of arrival, so a countdown 3, 2, 1 reads as that
    // list.
    void onTimer(int left) override { ticks << left; }
    void updateTranslation() override {}

    bool nextEnabled = false;
    bool messageFrame = false;
    QString nextText;
    QString info;
    QString text;
    QList<int> ticks;
};

// Keeps the last question as "text|no:enabled|yes:enabled" and its icon.
class FakeQuestion : public AbstractWgtQuestion
{
    Q_OBJECT
public:
    void setQuestion(QString text, QString no, bool noOn, QString yes, bool yesOn) override
    {
        // "Pay?" with No enabled and Yes disabled reads "Pay?|No:1|Yes:0".
        question = QString("%1|%2:%3|%4:%5").arg(text, no).arg(noOn).arg(yes).arg(yesOn);
    }
    // Kept apart, as "text|detail|no:enabled|yes:enabled".
    void setQuestionDetail(QString text, QString d, QString no, bool noOn, QString yes, bool yesOn) override
    {
        // Does not touch question, and setQuestion() does not clear detail, so a test should look
        // at the field that belongs to the call it expects.
        detail = QString("%1|%2|%3:%4|%5:%6").arg(text, d, no).arg(noOn).arg(yes).arg(yesOn);
    }
    // Visibility is separate from the enabled flags kept in question: "no:0 yes:1" shows only the
    // yes button.
    void setButtonVisible(bool no, bool yes) override { buttons = QString("no:%1 yes:%2").arg(no).arg(yes); }
    void setIcon(int type) override { icon = type; }
    void updateTranslation() override {}

    QString question;
    QString detail;
    QString buttons;
    int icon = -1;
};

// Keeps nothing; a test can only see that the screen was created or shown.
class FakeComplete : public AbstractWgtComplete
{
    Q_OBJECT
public:
    void setThankYouText(QString) override {}
    void updateTranslation() override {}
};

// Records the texts, the bar's settings and the timers started, but not the single progress steps.
class FakeProgress : public AbstractWgtProgress
{
    Q_OBJECT
public:
    void setInformationText(QString text, QString, QString cancelText, bool cancelShown, bool cancelOn) override
    {
        information = text;
        // A cancel button that is visible but disabled reads "Cancel:10". The second text
        // parameter is not kept.
        cancel = QString("%1:%2%3").arg(cancelText).arg(cancelShown).arg(cancelOn);
    }
    void setIcon(int type) override { icon = type; }
    void startTimer(int seconds, int step, QString format) override
    {
        // The format is filled in last, so placeholders of its own survive: 30, 1 and "left %1"
        // give "30/1 left %1".
        timers << QString("%1/%2 %3").arg(seconds).arg(step).arg(format);
        // Passed on to the base after recording, so its own timer handling still takes place.
        AbstractWgtProgress::startTimer(seconds, step, format);
    }
    void setProgressSetting(int minimum, int maximum, int value, bool textVisible, QString format) override
    {
        // Minimum 0, maximum 100, value 5 and visible text give "0..100 @5 1" followed by the
        // format.
        bar = QString("%1..%2 @%3 %4 %5").arg(minimum).arg(maximum).arg(value).arg(textVisible).arg(format);
    }
    void setProgress(int, QString) override {}
    void updateTranslation() override {}

    QString bar;
    QString information;
    QString cancel;   // "caption:<visible><enabled>"
    int icon = -1;
    QStringList timers;
};

class FakeWgtMainForm : public AbstractWgtMainForm
{
    Q_OBJECT
public:
    // The layout installs itself on content, which setContentWidget() relies on when it asks for
    // content->layout().
    FakeWgtMainForm() : content(new QWidget(this)) { new QVBoxLayout(content); }
    // The suffix records how the path is to be shown: "a.png image" or "a.html page".
    void setMainPage(QString path, bool image) override { page = path + (image ? " image" : " page"); }
    void setLogoPixmap(QString path) override { logoShown = path; }
    void setContentWidget(QWidget* w) override
    {
        QLayout* l = content->layout();
        // takeAt() passes ownership of the layout item to the caller, so it is deleted here. That
        // frees the item and not the widget in it, which remains a child of content.
        while (QLayoutItem* item = l->takeAt(0))
            delete item;
        l->addWidget(w);
    }

    QWidget* content;
    QString page;
    // A value other than empty, so a test can tell a logo that was never set from one set to an
    // empty path.
    QString logoShown = "unset";
};

// Shows one main widget at a time in a layout of its own.
class FakeMainForm : public AbstractMainForm
{
    Q_OBJECT
public:
    FakeMainForm() { new QVBoxLayout(this); }
    QWidget* mainWidget() override { return m_main; }
    void setMainWidget(QWidget* w) override
    {
        // Takes the former widget out of the layout without deleting or hiding it; it keeps this
        // form as parent until someone changes that.
        if (m_main)
            layout()->removeWidget(m_main);
        m_main = w;
        layout()->addWidget(w);
    }
private:
    // Becomes null by itself when the widget is deleted elsewhere, so neither mainWidget() nor the
    // next setMainWidget() touches a dead pointer.
    QPointer<QWidget> m_main;
};

// The out-of-service screen: the labels "message" (with the property
// "error") and "state"; the property "version" holds "<version>.<build>".
class FakeNoWork : public AbstractNoWorkForm
{
    Q_OBJECT
public:
    FakeNoWork()
        : m_message(new QLabel(this))
        , m_state(new QLabel(this))
    {
        // The object names are what a test searches for with findChild(), so they have to stay as
        // they are.
        setObjectName(QStringLiteral("noWorkForm"));
        m_message->setObjectName(QStringLiteral("message"));
        m_state->setObjectName(QStringLiteral("state"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_message);
        layout->addWidget(m_state);
    }
    void setMessage(QString text, bool isError) override
    {
        m_message->setText(text);
        // Stored as a dynamic property on the label, so text and error flag can be read from the
        // same object.
        m_message->setProperty("error", isError);
    }
    void setTextState(QString text) override { m_state->setText(text); }
    void updateTranslation() override {}
    void setInfo(QString version, QString build, QString, QString, QString, QString, QString, QString) override
    {
        // Version "2.5" and build "17" give "2.5.17"; the other six texts are dropped.
        setProperty("version", QStringLiteral("%1.%2").arg(version, build));
    }

private:
    QLabel* m_message;
    QLabel* m_state;
};

// Has no state, like the admin info, payment search and password screens that follow: they accept
// their calls and do nothing, so the skin has something to hand out.
class FakeAdminForm : public AbstractAdminForm
{
    Q_OBJECT
public:
    void setAdminName(QString) override {}
    void setLogo(QString) override {}
    void showCurrentTime(QDateTime) override {}
    void updateTranslation() override {}
};

class FakeAdminInfo : public AbstractAdminInfoForm
{
    Q_OBJECT
public:
    void setHwStates(HWStateList) override {}
    void setVersions(QString, QString, QString, QString) override {}
    void setPaymentCount(int, int) override {}
    void updateTranslation() override {}
};

class FakePaySearch : public AbstractPaySearchForm
{
    Q_OBJECT
public:
    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    void updateTranslation() override {}
};

class FakeAdminPass : public AbstractAdminPassForm
{
    Q_OBJECT
public:
    void setLogo(QString) override {}
    void clearField() override {}
    void setBackVisible(bool) override {}
    void updateTranslation() override {}
    void setLockedUntil(QDateTime) override {}
};

// Records every call as "name:args" in calls and keeps what the screen
// would show: the current cassette, the masks per cassette, the two screen
// buttons, the options, the history and the dialogs.
class FakeEncashment : public AbstractNewEncashmentForm, public CallLog
{
    Q_OBJECT
public:
    void setCassetteGroups(QList<CassetteGroup> list) override
    {
        groups = list;
        QStringList titles;
        // Two groups of sizes 2 and 1 are logged as "setCassetteGroups:A(2),B(1)"; an empty list
        // leaves nothing after the colon.
        for (const CassetteGroup& g : list)
            titles << QStringLiteral("%1(%2)").arg(g.title()).arg(g.size());
        add(QStringLiteral("setCassetteGroups:") + titles.join(QLatin1Char(',')));
    }
    ICassette* currentCassette() override { return current; }
    void setCurrentCassette(ICassette* c) override
    {
        current = c;
        // Null is allowed and means no cassette; the entry then ends at the colon.
        add(QStringLiteral("setCurrentCassette:") + (c ? c->title() : QString()));
    }
    void setCassetteStatistic(ICassette* c, StatisticOnUserType s) override
    {
        // Keyed by the pointer, so a second call for the same cassette replaces its statistic. The
        // key does not keep the cassette alive.
        cassetteStatistic.insert(c, s);
        add(QStringLiteral("setCassetteStatistic:") + (c ? c->title() : QString()));
    }
    void setUserTypeStatistics(StatisticOnCassetteId s) override
    {
        userTypeStatistics = s;
        add(QStringLiteral("setUserTypeStatistics"));
    }
    void setTransactionStatistics(StatisticOnTransactionType s) override
    {
        transactionStatistics = s;
        add(QStringLiteral("setTransactionStatistics"));
    }
    void setServiceOperationList(QList<ServiceOperationEntry> entries) override
    {
        history = entries;
        add(QStringLiteral("setServiceOperationList:%1").arg(entries.size()));
        // Asks for the details of the first entry, as if it had been selected. This comes last
        // because a directly connected receiver may call back at once, and history and the log
        // entry must be in place by then. An empty list asks for nothing.
        if (!entries.isEmpty())
            emit needServiceInfo(entries.first().serviceId);
    }
    // Keeps the entry and the notes after the operation; the two statistics in between are
    // ignored. Only the service id goes into the log.
    void setServiceOperationStatistic(ServiceOperationEntry entry, StatisticOnCassetteId, StatisticOnTransactionType,
                                      BanknoteCountList after) override
    {
        shownService = entry;
        shownAfter = after;
        add(QStringLiteral("setServiceOperationStatistic:%1").arg(entry.serviceId));
    }
    // Stored per cassette as an integer mask and not logged; visible and enabled buttons are
    // separate maps, so one can change without the other.
    void setCassetteButtonsVisible(ICassette* c, CassetteButtons b) override { visible.insert(c, b); }
    void setCassetteButtonsEnabled(ICassette* c, CassetteButtons b) override { enabledMask.insert(c, b); }
    void setAdditionalOptions(bool fiscal, AdditionalOptions o) override
    {
        optionsShown = fiscal;
        // additionalOptions() returns this same field, so a test plays the user's choice by
        // writing to options directly.
        options = o;
    }
    AdditionalOptions additionalOptions() override { return options; }
    void setBackButtonEnabled(bool on) override { backEnabled = on; }
    void setEncashmentAllowed(bool on) override { registerEnabled = on; }
    void setCassetteListEnabled(bool on) override
    {
        // Logged as 1 or 0, so the order of locking and unlocking the list around other calls can
        // be checked.
        listEnabled = on;
        add(QStringLiteral("setCassetteListEnabled:%1").arg(on));
    }
    void showLoadDialog(int count) override { add(QStringLiteral("showLoadDialog:%1").arg(count)); }
    void closeLoadDialog() override { add(QStringLiteral("closeLoadDialog")); }
    void showChangeBanknoteDialog(QHash<int, QList<double>> nominals, int currencyId, double nominal) override
    {
        // The nominals are kept only here; the log entry has currency and nominal, as in
        // "showChangeBanknoteDialog:643:100".
        offered = nominals;
        add(QStringLiteral("showChangeBanknoteDialog:%1:%2").arg(currencyId).arg(nominal));
    }
    void closeChangeBanknoteDialog() override { add(QStringLiteral("closeChangeBanknoteDialog")); }
    void updateTranslation() override {}
    void setCurrentStateTab(bool on) override
    {
        // isCurrentStateTab() answers from this field, so a test can also switch the tab by
        // setting it without a log entry.
        currentTab = on;
        add(QStringLiteral("setCurrentStateTab:%1").arg(on));
    }
    bool isCurrentStateTab() override { return currentTab; }
    void updateCurrentTime(QDateTime now) override { shownTime = now; }
    // The whole list is replaced, so an empty list clears what was shown before.
    void setUnconfirmedDispenses(const QStringList& lines) override { unconfirmed = lines; }
    void setDeviceNotices(const QStringList& lines) override { notices = lines; }

    QDateTime shownTime;
    QStringList unconfirmed;
    QStringList notices;
    QList<CassetteGroup> groups;
    ICassette* current = nullptr;
    QHash<ICassette*, StatisticOnUserType> cassetteStatistic;
    StatisticOnCassetteId userTypeStatistics;
    StatisticOnTransactionType transactionStatistics;
    QList<ServiceOperationEntry> history;
    ServiceOperationEntry shownService;
    BanknoteCountList shownAfter;
    QHash<ICassette*, int> visible;
    QHash<ICassette*, int> enabledMask;
    QHash<int, QList<double>> offered;
    bool optionsShown = false;
    AdditionalOptions options = 0;
    // This and the three flags after it start as true, so a false value proves that the screen was
    // told to switch something off.
    bool backEnabled = true;
    bool registerEnabled = true;
    bool listEnabled = true;
    bool currentTab = true;
};

class FakeProviderSearch : public AbstractProviderSearchForm
{
    Q_OBJECT
public:
    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    // The order matters: the text is emptied first so that getSearchText() answers with an empty
    // string, and the items are cleared before the notification so that results added in response
    // are not wiped.
    void reset() override { text.clear(); clearScroll(); onSearchFieldChanged(); }
    QString getSearchText() override { return text; }
    // Adds a marker item, so an empty result differs from a list that was only cleared.
    void showEmptyResult() override { items << "<empty>"; }
    void clearScroll() override { items.clear(); }
    void scrollToTop() override {}
    // Only the id is kept, in the order in which the items arrive.
    void addProvivderItem(QString id, QString, QString) override { items << id; }
    void updateTranslation() override {}

    // Plays the search field, but as a plain member: assigning to it notifies nobody.
    QString text;
    QStringList items;
};

class FakeSettings : public AbstractSettingsForm
{
    Q_OBJECT
public:
    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    void setSettings(QString) override {}
    // Success comes first as 1 or 0, so a passed check with the text "ok" reads "1 ok".
    void setResultCheckConnection(bool ok, QString text) override { checkResult = QString("%1 %2").arg(ok).arg(text); }
    void setCollectorList(QList<Collector>) override {}
    void updateTime(QDateTime now) override { shownTime = now; }
    void updateTranslation() override {}

    QDateTime shownTime;
    QString checkResult;
};

// Answers the questions about comment, days and drive from fields that a test fills in, and keeps
// the outcome of preparing and saving.
class FakeLogs : public AbstractLogsForm
{
    Q_OBJECT
public:
    void setKeyboards(QString, QStringList) override {}
    void setCurrentLang(QString) override {}
    void prepare() override {}
    void setDrives(QStringList d) override { drives = d; }
    void setSaveVisible(bool on) override { saveVisible = on; }
    void setSendVisible(bool on) override { sendVisible = on; }
    void setButtonsEnable(bool) override {}
    void setLastState(QString) override {}
    QString getCommentText() override { return comment; }
    int getDaysChecked() override { return days; }
    QString getDriveChecked() override { return drive; }
    // The four outcome methods share state, so only the last result is visible: a save after a
    // successful preparation replaces "prepared" and its size.
    void onPrepareOk(QString size) override { state = "prepared " + size; }
    void onPrepareError() override { state = "prepare error"; }
    void onSaveOk() override { state = "saved"; }
    void onSaveError() override { state = "save error"; }
    void updateTranslation() override {}

    QStringList drives;
    QString state;
    QString comment;
    QString drive;
    // The answer of getDaysChecked() unless a test sets another one.
    int days = 3;
    // The two visibility flags start with opposite values, so saveVisible being true or
    // sendVisible being false shows that the setter was called.
    bool saveVisible = false;
    bool sendVisible = true;
};

class FakeAdvert : public AbstractWgtAdvertForm
{
    Q_OBJECT
public:
    // Stores the string as given and loads nothing.
    void setWebViewHtml(QString url) override { shown = url; }
    QString shown;
};

class FakeOffer : public AbstractWgtOffer
{
    Q_OBJECT
public:
    // Title and detail are joined by a bar; button captions and the style sheet are not kept.
    void setCustomData(QString t, QString d) override { text = t + "|" + d; }
    QString text;
    void setButtonProperty(QString, bool, QString, bool, QString, bool) override {}
    void setDetailStyleSheet(QString) override {}
};

// A whole test skin: every factory makes a fake screen and registers it,
// unless screens names the factories that may ("createNoWorkForm" ...):
// then the others give none, as a skin without those screens does. shown
// records each screen the skin was asked to show.
class FakeForms : public AbstractForms
{
    Q_OBJECT
public:
    // Lists the factories that did create a screen, in call order and with repeats; a refused
    // factory is absent.
    QStringList factories;
    // Entries must match the method names exactly, including case. An empty list allows every
    // factory.
    QStringList screens;
    QList<QWidget*> shown;

    void setAndShowCentralWidget(QWidget* widget) override
    {
        // Recorded before the base acts, so the entry is there even while the base is still
        // switching. The same widget shown twice appears twice.
        shown << widget;
        AbstractForms::setAndShowCentralWidget(widget);
    }
    bool isOwnResourceFile(QString) override { return false; }
    void unregisterResources() override {}
    int skin = Default1280x1024;   // what skinOption() answers
    int skinOption() override { return skin; }

// #name turns the method's own name into the string that makes() compares and records, so the two
// cannot drift apart. The fake is constructed only after makes() agrees; a refused factory returns
// null and builds nothing.
#define FAKE_FACTORY(Type, name, Fake) \
    Type* name() override { return makes(#name) ? add(new Fake) : nullptr; }
    // A call creates a new screen each time; none is cached. The name in the second column is what
    // screens must contain, so the advert screen is listed as createWgtAdvertFrom.
    FAKE_FACTORY(AbstractWgtSelect, createWgtSelect, FakeSelect)
    FAKE_FACTORY(AbstractWgtProviderGroup, createWgtProviderGroup, FakeProviderGroup)
    FAKE_FACTORY(AbstractWgtPaymentNumber, createWgtPaymentNumber, FakePaymentNumber)
    FAKE_FACTORY(AbstractWgtPaymentText, createWgtPaymentText, FakePaymentText)
    FAKE_FACTORY(AbstractWgtPaymentButtons, createWgtPaymentButtons, FakePaymentButtons)
    FAKE_FACTORY(AbstractWgtChangeProvider, createWgtChangeProvider, FakeChangeProvider)
    FAKE_FACTORY(AbstractWgtPostCheck, createWgtPostCheck, FakePostCheck)
    FAKE_FACTORY(AbstractWgtTarvik, createWgtTarvik, FakeTarvik)
    FAKE_FACTORY(AbstractWgtCashout, createWgtCashout, FakeCashout)
    FAKE_FACTORY(AbstractWgtQuestion, createWgtQuestion, FakeQuestion)
    FAKE_FACTORY(AbstractWgtComplete, createWgtComplete, FakeComplete)
    FAKE_FACTORY(AbstractWgtProgress, createWgtProgress, FakeProgress)
    FAKE_FACTORY(AbstractWgtMainForm, createWgtMainForm, FakeWgtMainForm)
    FAKE_FACTORY(AbstractMainForm, createMainForm, FakeMainForm)
    FAKE_FACTORY(AbstractNoWorkForm, createNoWorkForm, FakeNoWork)
    FAKE_FACTORY(AbstractAdminForm, createAdminForm, FakeAdminForm)
    FAKE_FACTORY(AbstractAdminInfoForm, createAdminInfoForm, FakeAdminInfo)
    FAKE_FACTORY(AbstractPaySearchForm, createPaySearchForm, FakePaySearch)
    FAKE_FACTORY(AbstractAdminPassForm, createAdminPassForm, FakeAdminPass)
    FAKE_FACTORY(AbstractNewEncashmentForm, createNewEncashmentForm, FakeEncashment)
    FAKE_FACTORY(AbstractProviderSearchForm, createProviderSearchForm, FakeProviderSearch)
    FAKE_FACTORY(AbstractSettingsForm, createSettingsForm, FakeSettings)
    FAKE_FACTORY(AbstractLogsForm, createLogsForm, FakeLogs)
    FAKE_FACTORY(AbstractWgtAdvertForm, createWgtAdvertFrom, FakeAdvert)
    FAKE_FACTORY(AbstractWgtOffer, createWgtOffer, FakeOffer)
#undef FAKE_FACTORY
    AbstractKeyboard* createKeyboard(int type) override
    {
        // Written out because the fake needs the type. It does not go through add(), so the
        // keyboard is not passed to addWidget().
        return makes("createKeyboard") ? new FakeKeyboard(type) : nullptr;
    }

protected:
    // Decides and records in one step, so call it once per creation. With screens holding only
    // "createNoWorkForm", a call for "createMainForm" returns false and leaves factories
    // unchanged.
    bool makes(const char* factory)
    {
        if (!screens.isEmpty() && !screens.contains(QLatin1String(factory)))
            return false;
        factories << QLatin1String(factory);
        return true;
    }
    // A template so that the concrete pointer type comes back and converts to the factory's return
    // type; the widget is registered before the caller sees it.
    template <class W> W* add(W* widget)
    {
        addWidget(widget);
        return widget;
    }
};
