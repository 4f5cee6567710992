/*
 * Builds an encashment screen in code. Small helpers create labels, buttons and plain widgets with
 * object names a style sheet can select by, and the constructor stacks them in one vertical
 * layout. Back and encashment presses leave as signals of the base class. The current cassette and
 * the options are stored and handed back, while other setters act directly on the tabs, the
 * buttons and the time label.
 */
#include "servicescreens.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The parent owns the label. The constructor keeps the returned pointer for the time line, whose
// text changes later, and drops the one for the history label.
QLabel* label(QWidget* parent, const char* name, QLayout* layout)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    layout->addWidget(l);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, QLayout* layout)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // A press on the button does not take the keyboard focus away from the widget that has it.
    b->setFocusPolicy(Qt::NoFocus);
    // A null layout is allowed here, unlike in label(): the button then belongs to its parent but
    // is left for the caller to place.
    if (layout)
        layout->addWidget(b);
    return b;
}

// A widget carrying an object name of the encashment style sheet.
QWidget* named(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

}

// --- encashment --------------------------------------------------------------

NewEncashmentForm::NewEncashmentForm(QWidget* parent)
    : AbstractNewEncashmentForm(parent), m_current(nullptr), m_options(0)
{
    setObjectName(QStringLiteral("NewEncashmentForm"));
    auto* layout = new QVBoxLayout(this);
    m_time = label(this, "lCurrentTime", layout);
    layout->addWidget(named(this, "widgetCasseteGroupList"));
    layout->addWidget(named(this, "widgetInfo"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // The order of the two addTab calls fixes the indexes that setCurrentStateTab and
    // isCurrentStateTab rely on: 0 for the current state, 1 for the history.
    m_tabs->addTab(named(m_tabs, "tabCurrent"), tr("Current"));
    QWidget* history = named(m_tabs, "tabHistory");
    auto* historyLayout = new QVBoxLayout(history);
    label(history, "labelHistoryList", historyLayout);
    m_tabs->addTab(history, tr("History"));
    layout->addWidget(m_tabs);
    // The views the style sheet names, until the screen gets its own.
    QWidget* views = named(this, "views");
    // Hiding the holder hides its children with it, and as it is in no layout, the widgets below
    // take up no room on the screen.
    views->hide();
    for (const char* view : {"BanknoteCountView", "BanknoteEditView", "CassetteEditView", "CassetteGroupView",
                             "CassetteView", "EncashmentEdditionalOptions", "NumberEditView",
                             "StatisticOnUserTypeView", "TotalStatisticView"})
        named(views, view);
    QWidget* buttons = named(this, "wButtons");
    auto* row = new QHBoxLayout(buttons);
    m_back = button(buttons, "pbBack", tr("Back"), row);
    m_encashment = button(buttons, "pbEncashment", tr("Encashment"), row);
    layout->addWidget(buttons);
    connect(m_back, &QPushButton::clicked, this, &AbstractNewEncashmentForm::backClicked);
    connect(m_encashment, &QPushButton::clicked, this, &AbstractNewEncashmentForm::encashmentClicked);
}

void NewEncashmentForm::setCassetteGroups(QList<CassetteGroup>) {}
// Gives back the pointer last passed to setCurrentCassette, null before that. The pointer is only
// stored here and never followed, so the cassette's lifetime is the caller's concern.
ICassette* NewEncashmentForm::currentCassette() { return m_current; }
void NewEncashmentForm::setCurrentCassette(ICassette* cassette) { m_current = cassette; }
void NewEncashmentForm::setCassetteStatistic(ICassette*, StatisticOnUserType) {}
void NewEncashmentForm::setUserTypeStatistics(StatisticOnCassetteId) {}
void NewEncashmentForm::setTransactionStatistics(StatisticOnTransactionType) {}
void NewEncashmentForm::setCassetteButtonsVisible(ICassette*, CassetteButtons) {}
void NewEncashmentForm::setCassetteButtonsEnabled(ICassette*, CassetteButtons) {}

void NewEncashmentForm::setAdditionalOptions(bool, AdditionalOptions options)
{
    // Replaces the earlier options as a whole, without merging; additionalOptions() returns them
    // unchanged.
    m_options = options;
}

NewEncashmentForm::AdditionalOptions NewEncashmentForm::additionalOptions() { return m_options; }
void NewEncashmentForm::setBackButtonEnabled(bool enabled) { m_back->setEnabled(enabled); }
void NewEncashmentForm::setEncashmentAllowed(bool allowed) { m_encashment->setEnabled(allowed); }
void NewEncashmentForm::setCassetteListEnabled(bool) {}
void NewEncashmentForm::showLoadDialog(int) {}
void NewEncashmentForm::closeLoadDialog() {}
void NewEncashmentForm::showChangeBanknoteDialog(QHash<int, QList<double>>, int, double) {}
void NewEncashmentForm::closeChangeBanknoteDialog() {}
void NewEncashmentForm::updateTranslation() {}
// True selects index 0 and false index 1, matching the order in which the constructor added the
// tabs.
void NewEncashmentForm::setCurrentStateTab(bool current) { m_tabs->setCurrentIndex(current ? 0 : 1); }
bool NewEncashmentForm::isCurrentStateTab() { return m_tabs->currentIndex() == 0; }
void NewEncashmentForm::setServiceOperationList(QList<ServiceOperationEntry>) {}
void NewEncashmentForm::setServiceOperationStatistic(ServiceOperationEntry, StatisticOnCassetteId,
                                                     StatisticOnTransactionType, BanknoteCountList) {}

void NewEncashmentForm::updateCurrentTime(QDateTime now)
{
    // The time is shown as given, with no change of time zone. In the format MM is the month and
    // mm the minutes, and hh runs to 23 because no AM/PM mark is asked for.
    m_time->setText(now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}
