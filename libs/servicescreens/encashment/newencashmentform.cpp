/*
 * Drives a two-tab screen: the present state of the cassettes, and the history of past operations
 * with a report. A press on a cassette tile is only passed on as a signal; the detail page changes
 * when setCurrentCassette is called, which builds one page per cassette id on first use. The
 * statistic and button setters find a page by that id and do nothing before it exists, so they
 * must follow that call. Both tabs share one totals view and one action button, so their data is
 * kept per tab and applied again at a tab change. What the user does leaves as signals, and an
 * editor page stays open until a close call or another page replaces it.
 */
#include "newencashmentform.h"

#include "banknoteviews.h"
#include "cassetteviews.h"
#include "statisticviews.h"
#include "ui_newencashmentform.h"

#include <common/currencyutility.h>
#include <common/settings.h>
#include <common/statisticsummaryonuser.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QWebPage>
#include <QWebSettings>

namespace {
// Strings given to tr_ are looked up under this context; another value here would miss the
// catalogue entries and show the source text.
const char* const context = "NewEncashmentForm";

// Translates at the moment of the call: text already set on a widget keeps its old language until
// updateTranslation sets it again.
QString tr_(const char* source)
{
    return QCoreApplication::translate(context, source);
}

// The text goes in as markup, unescaped: free text is escaped by the caller first, as the report
// does with the collector's name.
QString bold(const QString& text)
{
    return QStringLiteral("<b>%1</b>").arg(text);
}

// Shows the machine's local time: a date held as 21:30 UTC reads 00:30 of the next day at UTC+3.
QString reportDate(const QDateTime& date)
{
    return date.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString count(double value, int precision = 0)
{
    return CurrencyUtility::numberToStr(value, true, 'f', precision);
}

// A column of the current-state tab that scrolls when its content is taller
// than the screen leaves it (many cassettes, a cassette of many nominals),
// and is never narrower than the content and its scroll bar.
class ScrollColumn : public QScrollArea
{
public:
    // A column that asks for no more than its minimum width leaves the
    // width beyond the minimums to the other column first.
    enum Width { AsContent, AtLeast };

    ScrollColumn(QWidget* content, const QString& name, QWidget* parent, Width width = AsContent)
        : QScrollArea(parent), m_width(width)
    {
        setObjectName(name);
        setFrameShape(QFrame::NoFrame);
        // Content too wide could not be reached without this bar, so minimumSizeHint has to ask
        // for the full width.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The content is stretched to the viewport and follows its size; otherwise it would keep
        // its own size inside the column.
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
        // setWidget makes the content a child of the viewport, so the column owns it from here. It
        // also installs the event filter that eventFilter below depends on.
        setWidget(content);
        // Has to follow setWidget, which turns the content's background filling on.
        content->setAutoFillBackground(false);
    }

    QSize minimumSizeHint() const override
    {
        // Needs the widget set in the constructor: were it taken out of the column, widget() would
        // be null here and in sizeHint.
        return QSize(contentWidth(widget()->minimumSizeHint()), QScrollArea::minimumSizeHint().height());
    }
    // No height of its own to ask for: the tab, which cannot shrink below its
    // hint, takes whatever height the screen leaves.
    QSize sizeHint() const override
    {
        // With AtLeast, a content of minimum 400 and preferred 700 asks for 400 plus the bar; with
        // AsContent it asks for 700 plus the bar.
        const QSize content = m_width == AtLeast ? widget()->minimumSizeHint() : widget()->sizeHint();
        return QSize(contentWidth(content), QScrollArea::minimumSizeHint().height());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The content's own layout changed: the column's hints follow it.
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            updateGeometry();
        // The base class still has to see the event: it resizes the content and updates the scroll
        // bars from this same filter.
        return QScrollArea::eventFilter(o, e);
    }

private:
    int contentWidth(QSize content) const
    {
        // An explicit minimum size is not part of a size hint, so the larger of the two counts.
        // The bar's width is reserved even while it is hidden, so its appearance cuts nothing off:
        // hint 300, minimum 320, bar 20 and no frame give 340.
        return content.expandedTo(widget()->minimumSize()).width() + verticalScrollBar()->sizeHint().width()
               + 2 * frameWidth();
    }

    Width m_width;
};
}

// Builds the parts that both tabs need at once. Cassette pages and the two editors start out
// absent and are made on first use, so code that touches an editor checks its pointer first.
NewEncashmentForm::NewEncashmentForm(QWidget* parent)
    : AbstractNewEncashmentForm(parent), ui(new Ui::NewEncashmentForm), m_currentCassette(nullptr),
      m_numberEdit(nullptr), m_banknoteEdit(nullptr), m_encashmentAllowed(false), m_optionsVisible(false),
      m_currencyId(0)
{
    ui->setupUi(this);
    // The window is the screen: what its views need never makes it larger
    // (a full-screen window resized leaves the full-screen state); the
    // cassette list makes room instead, its sums under their names.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // Read once: views made later, such as the cassette pages, get this stored value, and a
    // setting changed meanwhile does not reach them.
    m_currencyId = Settings::instance()->getValue<Setting::general>(Setting::general::currencyId).toInt();

    // The report page is built from records: nothing on it runs or navigates.
    QWebSettings* web = ui->wvHistory->settings();
    web->setAttribute(QWebSettings::JavascriptEnabled, false);
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setAttribute(QWebSettings::JavaEnabled, false);
    // A click on a link now emits linkClicked instead of loading a page, and no slot here is
    // connected to it.
    ui->wvHistory->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    // A web view asks for 800 x 600, more than the small screen leaves the
    // tabs; it takes the room the history tab has instead.
    ui->wvHistory->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    m_groupList = new CassetteGroupListView(this);
    // setCurrencyId just stores the number and refreshes nothing, so it comes before the list is
    // given its groups.
    m_groupList->setCurrencyId(m_currencyId);
    // The list keeps its own height at the top of its column.
    m_groupList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ui->layoutCassetteGroupList->addWidget(new ScrollColumn(m_groupList, QStringLiteral("scrollCassetteGroupList"), this));
    // The column takes the tab's height, not half of it beside the spacer
    // under it, nor the spacer's own height.
    ui->layoutCassetteGroupList2->setStretch(0, 1);
    ui->verticalSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    // The editor area scrolls alike, in the stacked widget's place. The list
    // takes the width its names and sums need side by side, as far as the
    // editor area's minimum leaves it; the editor area the rest.
    // The note of cut dispenses lies under the editor area, where the wide
    // column wraps it least and the list keeps its whole height.
    QBoxLayout* row = ui->layoutCassetteGroupListAndStackedWidget;
    QBoxLayout* editor = ui->layoutEditorArea;
    // Taken before the removal, so that the scroll column lands in the very slot the stacked
    // widget leaves.
    const int at = editor->indexOf(ui->stackedWidget);
    editor->removeWidget(ui->stackedWidget);
    editor->insertWidget(at, new ScrollColumn(ui->stackedWidget, QStringLiteral("scrollStackedWidget"), this,
                                              ScrollColumn::AtLeast), 1);
    row->setStretch(row->indexOf(ui->widgetCasseteGroupList), 0);
    row->setStretch(row->indexOf(editor), 1);
    connect(m_groupList, &CassetteGroupListView::cassetteClicked, this, &AbstractNewEncashmentForm::cassetteClicked);

    // The spacer between the totals and the options gives up its width
    // before the totals' titles have to wrap.
    ui->horizontalSpacer->changeSize(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_totals = new TotalStatisticView(this);
    m_totals->setCurrencyId(m_currencyId);
    ui->layoutStatistic->addWidget(m_totals);
    m_options = new EncashmentEdditionalOptions(this);
    ui->layoutAdditionalOptions->addWidget(m_options);
    // Shown only while a dispense a restart cut short waits for a count.
    ui->lUnconfirmedDispenses->hide();

    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractNewEncashmentForm::backClicked);
    connect(ui->pbEncashment, &QPushButton::clicked, this, &NewEncashmentForm::onEncashmentButtonClicked);
    // setServiceOperationList cuts and restores this same connection while it refills the list;
    // the two must stay alike.
    connect(ui->lwHistory, &QListWidget::currentRowChanged, this, &NewEncashmentForm::onSelectServiceOperation);
    // These three slots bring the shared parts in line with the open tab. Each reads the tab
    // itself and ignores the index, so they can also be called directly.
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &NewEncashmentForm::updateEncashmentButtonState);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &NewEncashmentForm::updateTotalStatistics);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &NewEncashmentForm::updateAdditionalOption);
    connect(m_options, &EncashmentEdditionalOptions::makeXReport, this, &AbstractNewEncashmentForm::makeXReport);
    connect(m_options, &EncashmentEdditionalOptions::makeZReport, this, &AbstractNewEncashmentForm::makeZReport);
}

NewEncashmentForm::~NewEncashmentForm()
{
    // The ui object is not a child of the form and needs its own delete; the widgets it points to
    // go with their parents.
    delete ui;
}

bool NewEncashmentForm::event(QEvent* event)
{
    const bool done = AbstractNewEncashmentForm::event(event);
    // Each change of what the views need reaches the window as a layout
    // request: a window sized past its maximum (the screen) goes back within it.
    if (event->type() == QEvent::LayoutRequest && isWindow()) {
        // The minimum is applied last and wins if the two limits conflict. With a maximum of 1280
        // x 1024, a window of 1280 x 1100 goes back to 1280 x 1024; one already within its limits
        // is left alone.
        const QSize within = size().boundedTo(maximumSize()).expandedTo(minimumSize());
        if (within != size())
            resize(within);
    }
    return done;
}

void NewEncashmentForm::setCassetteGroups(QList<CassetteGroup> groups)
{
    // The detail pages and the current cassette stay as they are: a page whose model was replaced
    // gets the new one through setCurrentCassette.
    m_groupList->setCassetteGroups(groups);
}

ICassette* NewEncashmentForm::currentCassette()
{
    // The raw pointer is handed out only while its object pointer is set, so callers must expect
    // null, as before the first setCurrentCassette.
    return m_currentObject ? m_currentCassette : nullptr;
}

CassetteEditView* NewEncashmentForm::detailView(ICassette* cassette) const
{
    // Pages are keyed by id and not by pointer, so a cassette model made anew under the same id
    // finds its old page. An unknown id gives null.
    return cassette ? m_detailViews.value(cassette->id()) : nullptr;
}

// Moves the selection in the list, then finds or makes the page and shows it. Calling it again
// with the same cassette is useful: closeLoadDialog does so to bring the page back from an editor.
void NewEncashmentForm::setCurrentCassette(ICassette* cassette)
{
    // Null does not clear the choice: the former cassette stays current.
    if (!cassette)
        return;
    // Asked through currentCassette, as the former model may be gone, and before the members are
    // overwritten, or the old tile would stay selected.
    if (ICassette* old = currentCassette())
        m_groupList->setCassetteSelected(old, false);
    m_currentCassette = cassette;
    m_currentObject = cassette->object();
    m_groupList->setCassetteSelected(cassette, true);

    CassetteEditView* view = detailView(cassette);
    if (!view) {
        view = new CassetteEditView(this);
        // The currency comes before the cassette because its setter only stores the number.
        view->setCurrencyId(m_currencyId);
        view->setCassette(cassette);
        connect(view, &CassetteEditView::unloadClicked, this, &NewEncashmentForm::onUnloadClicked);
        connect(view, &CassetteEditView::loadClicked, this, &NewEncashmentForm::onLoadClicked);
        connect(view, &CassetteEditView::enableFillClicked, this, &NewEncashmentForm::onEnableFillClicked);
        connect(view, &CassetteEditView::disableFillClicked, this, &NewEncashmentForm::onDisableFillClicked);
        connect(view, &CassetteEditView::changeNominalClicked, this, &NewEncashmentForm::onChangeNominalClicked);
        // Recorded under the id so that later statistic and button calls reach this page; the
        // connections above are therefore made once per page.
        m_detailViews.insert(cassette->id(), view);
        addPage(view);
    } else if (view->cassette() != cassette) {
        // The device made its cassette model anew: follow the new object.
        view->setCassette(cassette);
    }
    showPage(view);
}

void NewEncashmentForm::addPage(QWidget* view)
{
    // The stacked widget holds the wrapper and not the view, so the map is what leads from a view
    // to its page.
    auto* wrapper = new WidgetWrapper(view, ui->stackedWidget);
    m_wrappers.insert(view, wrapper);
    ui->stackedWidget->addWidget(wrapper);
}

void NewEncashmentForm::showPage(QWidget* view)
{
    // A view that was not added gives null: the open page then stays, and the note is judged for
    // that one.
    WidgetWrapper* wrapper = m_wrappers.value(view);
    // The area takes its new height before the page its scroll bar is judged by.
    showUnconfirmedNote(wrapper);
    if (wrapper)
        ui->stackedWidget->setCurrentWidget(wrapper);
}

void NewEncashmentForm::showUnconfirmedNote(QWidget* page)
{
    // The count and banknote editors' pads need the area's whole height: the
    // note stands under a cassette's page, and comes back with it.
    if (!page)
        page = ui->stackedWidget->currentWidget();
    // An editor not made yet looks up as null; the test of page keeps that from counting as a
    // match.
    const bool editing = page && (page == m_wrappers.value(m_numberEdit) || page == m_wrappers.value(m_banknoteEdit));
    const bool shown = !ui->lUnconfirmedDispenses->text().isEmpty() && !editing;
    // isVisibleTo gives the label's own state even while the form is hidden, where isVisible would
    // say false. An unchanged state ends here without a new layout.
    if (shown == ui->lUnconfirmedDispenses->isVisibleTo(this))
        return;
    ui->lUnconfirmedDispenses->setVisible(shown);
    // Lays the form out now rather than on return to the event loop, so showPage switches pages
    // with the height settled. A hidden form is laid out when it is shown.
    if (isVisible() && layout())
        layout()->activate();
}

void NewEncashmentForm::setCassetteStatistic(ICassette* cassette, StatisticOnUserType statistic)
{
    // Without a page the statistic is dropped, not kept for later: it has to be set again once the
    // page exists.
    if (CassetteEditView* view = detailView(cassette))
        view->setStatistic(statistic);
}

void NewEncashmentForm::setUserTypeStatistics(StatisticOnCassetteId statistics)
{
    // Stored even while the history tab is open; updateTotalStatistics then picks the set that
    // belongs to the open tab.
    m_currentTotals = statistics;
    updateTotalStatistics();
}

void NewEncashmentForm::setTransactionStatistics(StatisticOnTransactionType statistics)
{
    m_currentPayments = statistics;
    updateTotalStatistics();
}

void NewEncashmentForm::setCassetteButtonsVisible(ICassette* cassette, CassetteButtons b)
{
    CassetteEditView* view = detailView(cassette);
    if (!view)
        return;
    // The flags are a full set, not a change: Unload | Load shows those two buttons and hides the
    // other three.
    view->setUnloadVisible(b & Unload);
    view->setLoadVisible(b & Load);
    view->setEnableFillVisible(b & EnableFill);
    view->setDisableFillVisible(b & DisableFill);
    view->setChangeNominalVisible(b & ChangeNominal);
}

void NewEncashmentForm::setCassetteButtonsEnabled(ICassette* cassette, CassetteButtons b)
{
    CassetteEditView* view = detailView(cassette);
    if (!view)
        return;
    // Enabling is apart from visibility, and a flag left out disables its button; a call for one
    // button has to carry the others' state too.
    view->setUnloadEnabled(b & Unload);
    view->setLoadEnabled(b & Load);
    view->setEnableFillEnabled(b & EnableFill);
    view->setDisableFillEnabled(b & DisableFill);
    view->setChangeNominalEnabled(b & ChangeNominal);
}

void NewEncashmentForm::setAdditionalOptions(bool visible, AdditionalOptions options)
{
    m_optionsVisible = visible;
    // The check marks are set even when the options stay hidden, so additionalOptions reads them
    // back on either tab.
    m_options->setPrintReportByProvidersChecked(options & PrintProviderReport);
    m_options->setPrintWithZReportChecked(options & PrintWithZReport);
    updateAdditionalOption();
}

NewEncashmentForm::AdditionalOptions NewEncashmentForm::additionalOptions()
{
    // Read from the check boxes and not from a stored copy, so a choice made by the user since
    // setAdditionalOptions is included.
    return (m_options->isPrintReportByProvidersChecked() ? PrintProviderReport : 0)
           | (m_options->isPrintWithZReportChecked() ? PrintWithZReport : 0);
}

void NewEncashmentForm::setBackButtonEnabled(bool enabled)
{
    ui->pbBack->setEnabled(enabled);
}

void NewEncashmentForm::setEncashmentAllowed(bool allowed)
{
    // Kept because the button is shared: on the history tab the value has no effect yet and is
    // applied on return to the current state.
    m_encashmentAllowed = allowed;
    updateEncashmentButtonState();
}

void NewEncashmentForm::setCassetteListEnabled(bool enabled)
{
    m_groupList->setEnabled(enabled);
}

// Opens the count editor with a starting value. The list is not locked here, unlike in
// showChangeBanknoteDialog; setCassetteListEnabled does that. The parameter hides the formatting
// helper of the same name.
void NewEncashmentForm::showLoadDialog(int count)
{
    if (!m_numberEdit) {
        m_numberEdit = new NumberEditView(this);
        m_numberEdit->setPlaceholderText(tr_("Enter count banknote"));
        connect(m_numberEdit, &NumberEditView::editFinished, this, &NewEncashmentForm::onNumberViewEditFinished);
        connect(m_numberEdit, &NumberEditView::editCanceled, this, &NewEncashmentForm::onNumberViewEditCanceled);
        addPage(m_numberEdit);
    }
    m_numberEdit->setValue(count);
    showPage(m_numberEdit);
}

void NewEncashmentForm::closeLoadDialog()
{
    m_groupList->setEnabled(true);
    // Choosing the current cassette again replaces the editor by its page and lets the note
    // reappear. With no current cassette the open page stays.
    if (ICassette* c = currentCassette())
        setCurrentCassette(c);
}

void NewEncashmentForm::showChangeBanknoteDialog(QHash<int, QList<double>> nominals, int currencyId, double nominal)
{
    if (!m_banknoteEdit) {
        m_banknoteEdit = new BanknoteEditView(this);
        connect(m_banknoteEdit, &BanknoteEditView::editCanceled, this,
                &NewEncashmentForm::onBanknoteEditViewEditCanceled);
        connect(m_banknoteEdit, &BanknoteEditView::editFinished, this,
                &NewEncashmentForm::onBanknoteEditViewEditFinished);
        addPage(m_banknoteEdit);
    }
    // A tile pressed during the edit could change the current cassette and replace the editor;
    // closeChangeBanknoteDialog unlocks the list.
    m_groupList->setEnabled(false);
    m_banknoteEdit->setAvailableBanknotes(nominals);
    m_banknoteEdit->setBanknote(Banknote(Banknote::Note, nominal, currencyId));
    showPage(m_banknoteEdit);
}

void NewEncashmentForm::closeChangeBanknoteDialog()
{
    // Leaving either editor takes the same steps, so a change in closeLoadDialog applies to both.
    closeLoadDialog();
}

void NewEncashmentForm::setUnconfirmedDispenses(const QStringList& lines)
{
    m_unconfirmed = lines;
    // Device notices come first, then the dispenses, a line each: one notice and two dispenses
    // give three lines. With both lists empty the text is empty, and that is what hides the label.
    ui->lUnconfirmedDispenses->setText((m_deviceNotices + m_unconfirmed).join(QLatin1Char('\n')));
    showUnconfirmedNote();
}

void NewEncashmentForm::setDeviceNotices(const QStringList& lines)
{
    m_deviceNotices = lines;
    // Hands the stored dispenses back unchanged, so that the joined text is built in one place.
    setUnconfirmedDispenses(m_unconfirmed);
}

void NewEncashmentForm::updateTranslation()
{
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabCurrent), tr_("Current state"));
    ui->labelHistoryList->setText(tr_("Encashment history"));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabHistory), tr_("History"));
    ui->pbBack->setText(tr_("< Back"));
    ui->pbEncashment->setText(tr_("Register operation"));
    if (m_numberEdit)
        m_numberEdit->setPlaceholderText(tr_("Enter count banknote"));
    // Picks the button's text by the open tab, so it must follow the plain setText above: on the
    // history tab it has to read "Print". The report page keeps its language until the next
    // setServiceOperationStatistic.
    updateEncashmentButtonState();
    updateTotalStatistics();
}

void NewEncashmentForm::setCurrentStateTab(bool current)
{
    // A real change of tab runs the three slots connected to currentChanged; asking for the tab
    // already open runs none.
    ui->tabWidget->setCurrentWidget(current ? ui->tabCurrent : ui->tabHistory);
}

bool NewEncashmentForm::isCurrentStateTab()
{
    // Compares the page and not an index, so the order of the tabs may change.
    return ui->tabWidget->currentWidget() == ui->tabCurrent;
}

void NewEncashmentForm::setServiceOperationList(QList<ServiceOperationEntry> entries)
{
    // Clearing and refilling can move the current row, and each move would ask for an operation's
    // data.
    disconnect(ui->lwHistory, &QListWidget::currentRowChanged, this, &NewEncashmentForm::onSelectServiceOperation);
    ui->lwHistory->clear();
    for (const ServiceOperationEntry& e : qAsConst(entries)) {
        auto* item = new QListWidgetItem(e.endDate.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        // The id travels with its row, and currentServiceId reads it from there: the text is no
        // key, as two operations may end in the same minute.
        item->setData(Qt::UserRole, qlonglong(e.serviceId));
        ui->lwHistory->addItem(item);
    }
    // The old report belongs to a list that is gone; the page stays blank until
    // setServiceOperationStatistic fills it.
    ui->wvHistory->setHtml(QString());
    // Restored before the first row is chosen, so that this choice asks for its data. An empty
    // list chooses no row and asks for nothing.
    connect(ui->lwHistory, &QListWidget::currentRowChanged, this, &NewEncashmentForm::onSelectServiceOperation);
    if (ui->lwHistory->count() > 0)
        ui->lwHistory->setCurrentRow(0);
    // "Print" follows the refilled list at once, not only at the next tab change.
    updateEncashmentButtonState();
}

void NewEncashmentForm::setServiceOperationStatistic(ServiceOperationEntry entry, StatisticOnCassetteId statistics,
                                                     StatisticOnTransactionType payments,
                                                     BanknoteCountList cassettesAfter)
{
    // Stored first, so the totals view can be filled again on a return to the history tab without
    // a new request.
    m_historyTotals = statistics;
    m_historyPayments = payments;
    updateTotalStatistics();
    ui->wvHistory->setHtml(serviceOperationReport(entry, statistics.getSummaryStatistic(), cassettesAfter), QUrl());
}

QString NewEncashmentForm::serviceOperationReport(const ServiceOperationEntry& entry,
                                                  const StatisticSummaryOnUser& summary,
                                                  const BanknoteCountList& cassettesAfter)
{
    // The name is typed text inside HTML, hence the escaping. It is filled in last because arg
    // would take a "%1" in it for a marker if another arg followed.
    const QString heading = tr_("Encashment from %1 to %2. Collector %3")
                                .arg(bold(reportDate(entry.startDate)))
                                .arg(bold(reportDate(entry.endDate)))
                                .arg(bold(entry.collector.name.toHtmlEscaped()));

    // arg returns a new string, so this template stays whole for the row of each nominal and for
    // the closing row.
    const QString row = QStringLiteral("<tr><td>%1</td><td align='center'>%2</td><td align='center'>%3</td>"
                                       "<td align='center'>%4</td><td align='center'>%5</td></tr>");
    // Follows the order of the columns: customer inserted and dispensed, then collector inserted
    // and dispensed. It adds notes, not money: rows of 5, 0, 10, 2 and 3, 1, 0, 0 close with 8, 1,
    // 10, 2.
    int totals[4] = {0, 0, 0, 0};
    QString rows;
    for (const Banknote& b : summary.uniqueBanknotes()) {
        const int counts[4] = {summary.payerStacked(b), summary.payerDispensed(b), summary.incassatorStacked(b),
                               summary.incassatorDispensed(b)};
        for (int i = 0; i < 4; ++i)
            totals[i] += counts[i];
        rows += row.arg(CurrencyUtility::getCurrencyString(b.nominal(), 2, b.currencyId(), false).toHtmlEscaped())
                    .arg(count(counts[0]))
                    .arg(count(counts[1]))
                    .arg(count(counts[2]))
                    .arg(count(counts[3]));
    }
    rows += QStringLiteral("<tr><td colspan='5'><hr></td></tr>");
    rows += row.arg(bold(tr_("Count banknotes:")))
                .arg(bold(count(totals[0])))
                .arg(bold(count(totals[1])))
                .arg(bold(count(totals[2])))
                .arg(bold(count(totals[3])));
    // One arg fills every place with its number, so "inserted" and "dispensed" are passed once and
    // head both pairs of columns. The finished rows go in last, so their text is not searched for
    // markers.
    const QString banknoteTable =
        QStringLiteral("<table border='0' width='100%' style='font-size: 18px'><tr><th rowspan='2' align='left'>%1"
                       "</th><th colspan='2' align='center'>%2</th><th colspan='2' align='center'>%3</th></tr><tr>"
                       "<th align='center'>%4</th><th align='center'>%5</th><th align='center'>%4</th>"
                       "<th align='center'>%5</th></tr>%6</table>")
            .arg(tr_("Banknotes"))
            .arg(tr_("Customer"))
            .arg(tr_("Collector"))
            .arg(tr_("inserted"))
            .arg(tr_("dispensed"))
            .arg(rows);

    QString cassetteTable;
    // No notes at all gives a sentence in place of a table with nothing but zero totals.
    if (cassettesAfter.isEmpty()) {
        cassetteTable = tr_("All cassettes is empty");
    } else {
        const QString line = QStringLiteral("<tr><td>%1</td><td align='center'>%2</td></tr>");
        QString lines;
        for (const BanknoteCount& c : cassettesAfter)
            lines += line.arg(CurrencyUtility::getCurrencyString(c.banknote().nominal(), 2, c.banknote().currencyId(),
                                                                 true)
                                  .toHtmlEscaped())
                         .arg(count(c.count()));
        const QString countRow =
            line.arg(bold(tr_("Total count"))).arg(bold(count(cassettesAfter.countBanknotes())));
        const QString sumRow = line.arg(bold(tr_("Total summ"))).arg(bold(count(cassettesAfter.summBanknotes(), 2)));
        cassetteTable = QStringLiteral("<table border='0' width='30%' style='font-size: 18px'><tr><th align='left'>"
                                       "%1</th><th align='center'>%2</th></tr>%3<tr><td colspan='2'><hr></td></tr>"
                                       "%4 %5</table>")
                            .arg(tr_("Banknotes"))
                            .arg(tr_("Count"))
                            .arg(lines)
                            .arg(countRow)
                            .arg(sumRow);
    }

    const QString paragraph = QStringLiteral("<p style='font-size: 18px;'>%1</p>");
    return QStringLiteral("<html><head><style type='text/css'>th, td { padding: 10px; border-bottom: 1px solid "
                          "#e5e5e5; }</style></head><body>")
           + paragraph.arg(heading) + paragraph.arg(banknoteTable)
           + paragraph.arg(tr_("Cassettes state after encashment")) + paragraph.arg(cassetteTable)
           + QStringLiteral("</body>");
}

void NewEncashmentForm::updateCurrentTime(QDateTime now)
{
    // The quoted parts of the format are copied as they stand, which puts the date and the time on
    // lines of their own. The time is shown as given, without the conversion reportDate makes.
    ui->lCurrentTime->setText(tr_("Current date:") + now.toString(QStringLiteral("'<br/>'dd.MM.yyyy'<br/>'hh:mm:ss")));
}

void NewEncashmentForm::emitButton(CassetteButton button)
{
    // The cassette is that of the page whose button was pressed, not the current one. sender()
    // works only while a slot runs for a signal: on a plain call it is null and nothing is
    // emitted, as when the page's cassette is gone.
    auto* view = qobject_cast<CassetteEditView*>(sender());
    if (view && view->cassette())
        emit cassetteButtonClicked(view->cassette(), button);
}

// The page's signals carry no argument, so a slot per button supplies the flag. Each calls
// emitButton directly, which keeps sender() valid there.
void NewEncashmentForm::onUnloadClicked() { emitButton(Unload); }
void NewEncashmentForm::onLoadClicked() { emitButton(Load); }
void NewEncashmentForm::onEnableFillClicked() { emitButton(EnableFill); }
void NewEncashmentForm::onDisableFillClicked() { emitButton(DisableFill); }
void NewEncashmentForm::onChangeNominalClicked() { emitButton(ChangeNominal); }

void NewEncashmentForm::onNumberViewEditFinished(int n)
{
    // Reports the number and leaves the editor open; closeLoadDialog ends it.
    emit loadFinished(n);
}

void NewEncashmentForm::onNumberViewEditCanceled()
{
    emit loadCanceled();
}

void NewEncashmentForm::onBanknoteEditViewEditFinished(Banknote b)
{
    // The currency goes first here, while the Banknote constructor takes the nominal before the
    // currency: swapped arguments could still compile, as both are numbers.
    emit changeBanknoteFinished(b.currencyId(), b.nominal());
}

void NewEncashmentForm::onBanknoteEditViewEditCanceled()
{
    emit changeBanknoteCanceled();
}

qlonglong NewEncashmentForm::currentServiceId() const
{
    QListWidgetItem* item = ui->lwHistory->currentItem();
    // 0 stands for no selected row, and both needServiceInfo and printClicked can carry it.
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void NewEncashmentForm::onSelectServiceOperation()
{
    // The row number sent by the list is not used; the id comes from the current item, so a lost
    // selection reports 0.
    updateEncashmentButtonState();
    emit needServiceInfo(currentServiceId());
}

void NewEncashmentForm::onEncashmentButtonClicked()
{
    // The open tab alone decides what the button means, the same test that chose its text in
    // updateEncashmentButtonState.
    if (isCurrentStateTab())
        emit encashmentClicked();
    else
        emit printClicked(currentServiceId());
}

void NewEncashmentForm::updateEncashmentButtonState()
{
    if (isCurrentStateTab()) {
        ui->pbEncashment->setText(tr_("Register operation"));
        ui->pbEncashment->setEnabled(m_encashmentAllowed);
    } else {
        ui->pbEncashment->setText(tr_("Print"));
        // The row is -1 while nothing is selected, so an empty history cannot be printed.
        ui->pbEncashment->setEnabled(ui->lwHistory->currentRow() >= 0);
    }
}

void NewEncashmentForm::updateTotalStatistics()
{
    const bool current = isCurrentStateTab();
    // Two overloads fill two parts of the view, by cassette and by payment. They are set together,
    // or the view would mix the figures of both tabs.
    m_totals->setStatistic(current ? m_currentTotals : m_historyTotals);
    m_totals->setStatistic(current ? m_currentPayments : m_historyPayments);
}

void NewEncashmentForm::updateAdditionalOption()
{
    // m_optionsVisible outlasts a visit to the history tab, so the options come back as they were
    // last allowed.
    m_options->setOptionsVisible(isCurrentStateTab() && m_optionsVisible);
}
