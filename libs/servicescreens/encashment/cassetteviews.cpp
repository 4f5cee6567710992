/*
 * Shows cassettes as a list of groups, each with a total and a column of clickable tiles, and one
 * cassette in detail with its notes, statistics and action buttons. A cassette's changed() signal
 * reaches updateSumm() in the views bound to it, which read the banknotes afresh and keep no sums.
 * A click rises from tile to group to list as signals, while selection goes down through
 * setCassetteSelected(). Views that may have grown or shrunk report it with passSizeChange().
 * Currency ids are handed down before the cassettes, so that the first sums are counted in them.
 */
#include "cassetteviews.h"

#include "banknoteviews.h"
#include "sizechange.h"
#include "statisticviews.h"
#include "ui_cassetteeditview.h"
#include "ui_cassettegroupview.h"

#include <common/currencyutility.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A dynamic property and not a member, so that a style sheet can select on it; isSelected() reads
// the same one.
const char* const selectedProperty = "selected";

QString money(double sum, int currencyId)
{
    return CurrencyUtility::getCurrencyString(sum, 2, currencyId, true);
}

// A name and a sum side by side where the width has room for both, the sum
// under the name otherwise. Its minimum is the narrower form, so a pair never
// widens the list past the room it has; its height follows the width it gets.
class NameAndSumLayout : public QLayout
{
public:
    // Passing the widget to QLayout installs the layout on it, which Qt refuses while the widget
    // still has another; replace() therefore deletes the old one first.
    explicit NameAndSumLayout(QWidget* pair, int spacing) : QLayout(pair)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(spacing);
    }
    ~NameAndSumLayout() override
    {
        // The items belong to the layout and QLayout does not delete them for a subclass. The
        // widgets in them stay with their parent.
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    // The pair's box layout of a name and a sum (a designer form's) gives way
    // to this one, with its spacing.
    static void replace(QWidget* pair)
    {
        QLayout* old = pair->layout();
        // The widgets are gathered before the old layout goes, because its items go with it. Their
        // order is kept, as setGeometry() takes the first as the name and the second as the sum.
        QList<QWidget*> parts;
        for (int i = 0; old && i < old->count(); ++i)
            if (QWidget* w = old->itemAt(i)->widget())
                parts << w;
        const int spacing = old ? old->spacing() : 0;
        const QString name = old ? old->objectName() : QString();
        delete old;
        auto* layout = new NameAndSumLayout(pair, spacing);
        layout->setObjectName(name);
        for (QWidget* w : qAsConst(parts))
            layout->addWidget(w);
    }

    void addItem(QLayoutItem* item) override { m_items << item; }
    int count() const override { return m_items.size(); }
    // An index out of range gives null, which QLayout's own code relies on to find the end of the
    // items.
    QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }

    QSize minimumSize() const override { return QSize(underWidth(), besideHeight()) + margins(); }
    QSize sizeHint() const override { return QSize(besideWidth(), besideHeight()) + margins(); }
    bool hasHeightForWidth() const override { return true; }
    // With a name of 100x20, a sum of 80x20, a spacing of 10 and no margins, side by side needs
    // 190. A width of 190 gives a height of 20, and 189 gives 20 + 10 + 20 = 50.
    int heightForWidth(int width) const override
    {
        const QSize m = margins();
        return (width - m.width() >= besideWidth() ? besideHeight() : underHeight()) + m.height();
    }

    void setGeometry(const QRect& rect) override
    {
        // The base stores the rectangle from which contentsRect() is worked out below, so it has
        // to come first.
        QLayout::setGeometry(rect);
        // Both parts are needed to place the pair; with fewer the items stay where they are.
        if (m_items.size() < 2)
            return;
        const QRect r = contentsRect();
        QLayoutItem* name = m_items.at(0);
        QLayoutItem* sum = m_items.at(1);
        if (r.width() >= besideWidth()) {
            // The sum keeps its wanted width at the right edge and the name gets the rest.
            // QRect::right() is the last column inside, hence the + 1: in 200 columns from 0, a
            // sum of 80 starts at 120 and, with a spacing of 10, the name is 110 wide.
            const int sumWidth = sum->sizeHint().width();
            name->setGeometry(QRect(r.x(), r.y(), r.width() - sumWidth - spacing(), r.height()));
            sum->setGeometry(QRect(r.right() - sumWidth + 1, r.y(), sumWidth, r.height()));
        } else {
            // Stacked, the name gets its wanted height and the sum all that remains, so extra
            // height goes to the sum.
            const int nameHeight = name->sizeHint().height();
            name->setGeometry(QRect(r.x(), r.y(), r.width(), nameHeight));
            sum->setGeometry(QRect(r.x(), r.y() + nameHeight + spacing(), r.width(),
                                   r.height() - nameHeight - spacing()));
        }
    }

private:
    QSize margins() const
    {
        const QMargins m = contentsMargins();
        return QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    // An item not yet added counts as 0x0, so the sizes can be asked while the pair is still being
    // filled.
    QSize hint(int i) const { return i < m_items.size() ? m_items.at(i)->sizeHint() : QSize(0, 0); }
    // Here and in the three below the margins are left out; the callers add or subtract them.
    int besideWidth() const { return hint(0).width() + spacing() + hint(1).width(); }
    int besideHeight() const { return qMax(hint(0).height(), hint(1).height()); }
    int underWidth() const { return qMax(hint(0).width(), hint(1).width()); }
    int underHeight() const { return hint(0).height() + spacing() + hint(1).height(); }

    QList<QLayoutItem*> m_items;
};

// The widgets are deleted at once, so a caller that keeps pointers to them, as in m_tiles and
// m_groups, has to drop those as well.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
}

// Moves the receiver from one cassette to another, or off it when given null. All signals of the
// former object to this receiver are cut first, so binding the same cassette again does not run
// updateSumm() twice per change. The receiver needs a slot of that name, since the connection is
// made by name.
void CassetteBinding::bind(ICassette* cassette, QObject* receiver)
{
    if (m_object)
        QObject::disconnect(m_object, nullptr, receiver, nullptr);
    m_cassette = cassette;
    m_object = cassette ? cassette->object() : nullptr;
    if (m_object)
        QObject::connect(m_object, SIGNAL(changed()), receiver, SLOT(updateSumm()));
}

CassetteView::CassetteView(QWidget* parent) : QFrame(parent), m_currencyId(0)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CassetteView"));
    resize(185, 63);
    auto* layout = new NameAndSumLayout(this, 10);
    layout->setObjectName(QStringLiteral("layoutCassetteView"));
    m_name = new QLabel(tr("Name"), this);
    m_name->setObjectName(QStringLiteral("labelName"));
    m_summ = new QLabel(tr("Summ"), this);
    m_summ->setObjectName(QStringLiteral("labelSumm"));
    m_summ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The name is added before the sum, the order NameAndSumLayout goes by.
    for (QLabel* l : {m_name, m_summ}) {
        // A press on a label goes through to the tile, whose mousePressEvent() reports the click.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(l);
    }
}

void CassetteView::setCassette(ICassette* cassette)
{
    // Null is ignored: the tile keeps the cassette it shows.
    if (!cassette)
        return;
    m_cassette.bind(cassette, this);
    m_name->setText(cassette->title());
    updateSumm();
}

bool CassetteView::isSelected() const
{
    return property(selectedProperty).toBool();
}

// A style sheet rule on a property is not applied again when the property changes, so each widget
// is unpolished and polished around the change. The labels carry the property too, so that rules
// can address them directly.
void CassetteView::setSelected(bool selected)
{
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_summ)}) {
        w->style()->unpolish(w);
        w->setProperty(selectedProperty, selected);
        w->style()->polish(w);
    }
}

// The click is reported on the press, without waiting for the release.
void CassetteView::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    emit clicked();
}

void CassetteView::updateSumm()
{
    if (ICassette* c = m_cassette.get()) {
        m_summ->setText(money(c->banknotes().summBanknotes(m_currencyId), m_currencyId));
        // A longer sum widens the tile and so the column of tiles.
        passSizeChange(this);
    }
}

CassetteEditView::CassetteEditView(QWidget* parent)
    : QFrame(parent), ui(new Ui::CassetteEditView), m_currencyId(0)
{
    ui->setupUi(this);
    // The driver shows the actions it offers on the cassette: a new view
    // with all five would need more width than the screen has until then.
    for (QWidget* button : {ui->pushButtonUnload, ui->pushButtonLoad, ui->pushButtonEnable, ui->pushButtonDisable,
                            ui->pushButtonChangeNominal})
        button->hide();
    m_banknotes = new BanknoteCountListView(this);
    // Maximum keeps the list at its wanted size, so that it sits centred and is not stretched; the
    // statistic below is treated alike.
    m_banknotes->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    ui->layoutBanknoteCountListView->addWidget(m_banknotes, 0, Qt::AlignHCenter);
    m_statistic = new StatisticOnUserTypeView(this);
    m_statistic->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    ui->layoutStatisticOnUserTypeView->addWidget(m_statistic, 0, Qt::AlignHCenter);
    connect(ui->pushButtonUnload, &QPushButton::clicked, this, &CassetteEditView::unloadClicked);
    connect(ui->pushButtonLoad, &QPushButton::clicked, this, &CassetteEditView::loadClicked);
    connect(ui->pushButtonEnable, &QPushButton::clicked, this, &CassetteEditView::enableFillClicked);
    connect(ui->pushButtonDisable, &QPushButton::clicked, this, &CassetteEditView::disableFillClicked);
    connect(ui->pushButtonChangeNominal, &QPushButton::clicked, this, &CassetteEditView::changeNominalClicked);
}

CassetteEditView::~CassetteEditView()
{
    delete ui;
}

void CassetteEditView::setCassette(ICassette* cassette)
{
    if (!cassette)
        return;
    m_cassette.bind(cassette, this);
    // changed() tells of later changes only, so the present content is shown by a direct call.
    updateSumm();
}

void CassetteEditView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ui->retranslateUi(this);
    // retranslateUi() puts the form's own text back into the title, so the sum or the empty notice
    // has to be written again.
    updateSumm();
}

void CassetteEditView::setStatistic(StatisticOnUserType statistic)
{
    // An empty statistic only hides the view; its former content stays in it, out of sight, until
    // the next one that is not empty.
    m_statistic->setVisible(!statistic.isEmpty());
    if (!statistic.isEmpty())
        m_statistic->setStatistic(statistic);
    passSizeChange(this);
}

void CassetteEditView::setButtonVisible(QWidget* button, bool visible)
{
    // isHidden() tells the button's own state, whereas isVisible() is also false while a parent is
    // not shown and would misjudge a view still being prepared. Leaving here when nothing changes
    // saves a pass through the layouts.
    if (button->isHidden() == !visible)
        return;
    button->setVisible(visible);
    passSizeChange(this);
}

void CassetteEditView::setUnloadVisible(bool v) { setButtonVisible(ui->pushButtonUnload, v); }
void CassetteEditView::setLoadVisible(bool v) { setButtonVisible(ui->pushButtonLoad, v); }
void CassetteEditView::setEnableFillVisible(bool v) { setButtonVisible(ui->pushButtonEnable, v); }
void CassetteEditView::setDisableFillVisible(bool v) { setButtonVisible(ui->pushButtonDisable, v); }
void CassetteEditView::setChangeNominalVisible(bool v) { setButtonVisible(ui->pushButtonChangeNominal, v); }
// Enabling does not alter the size, so these setters go straight to the button, unlike the
// visibility ones above.
void CassetteEditView::setUnloadEnabled(bool e) { ui->pushButtonUnload->setEnabled(e); }
void CassetteEditView::setLoadEnabled(bool e) { ui->pushButtonLoad->setEnabled(e); }
void CassetteEditView::setEnableFillEnabled(bool e) { ui->pushButtonEnable->setEnabled(e); }
void CassetteEditView::setDisableFillEnabled(bool e) { ui->pushButtonDisable->setEnabled(e); }
void CassetteEditView::setChangeNominalEnabled(bool e) { ui->pushButtonChangeNominal->setEnabled(e); }

// Without a cassette the view stays as it is. At a sum of zero the old rows remain in the hidden
// list; they are replaced before it is shown again, because a positive sum calls setBanknotes()
// first.
void CassetteEditView::updateSumm()
{
    ICassette* c = m_cassette.get();
    if (!c)
        return;
    const BanknoteCountList list = c->banknotes();
    const double sum = list.summBanknotes(m_currencyId);
    if (sum > 0) {
        ui->labelTitle->setText(money(sum, m_currencyId));
        m_banknotes->setBanknotes(list);
    } else {
        ui->labelTitle->setText(tr("Cassette is empty"));
    }
    m_banknotes->setVisible(sum > 0);
    passSizeChange(this);
}

CassetteGroupView::CassetteGroupView(QWidget* parent)
    : QFrame(parent), ui(new Ui::CassetteGroupView), m_currencyId(0)
{
    ui->setupUi(this);
    // The header's name and sum follow the tiles' rule.
    NameAndSumLayout::replace(ui->frameHeader);
    // replace() has deleted the layout this member pointed to, so the pointer is cleared.
    ui->layoutHeader = nullptr;
}

CassetteGroupView::~CassetteGroupView()
{
    delete ui;
}

// Replaces the tiles with those of the given group. The cassettes' connections to this view are
// made here, apart from the tiles' own, and would outlast the tiles. They are cut while m_tiles
// can still name the cassettes; otherwise showing the same group again would run updateSumm()
// twice per change.
void CassetteGroupView::setCassetteGroup(CassetteGroup group)
{
    for (CassetteView* tile : qAsConst(m_tiles))
        if (ICassette* c = tile->cassette())
            disconnect(c->object(), nullptr, this, nullptr);
    m_tiles.clear();
    clearLayout(ui->layoutCassetteList);
    for (ICassette* cassette : qAsConst(group)) {
        if (!cassette)
            continue;
        // A later cassette of the same id takes the place of the earlier one.
        if (CassetteView* earlier = m_tiles.take(cassette->id())) {
            if (ICassette* c = earlier->cassette())
                disconnect(c->object(), nullptr, this, nullptr);
            ui->layoutCassetteList->removeWidget(earlier);
            delete earlier;
        }
        // Connected only after the earlier tile's cassette is disconnected: if the same cassette
        // is in the group twice, the reverse order would cut the new connection as well.
        connect(cassette->object(), SIGNAL(changed()), this, SLOT(updateSumm()));
        auto* tile = new CassetteView(ui->frameCassetteList);
        // Set before the cassette, because setCassette() works out the sum at once.
        tile->setCurrencyId(m_currencyId);
        tile->setCassette(cassette);
        connect(tile, &CassetteView::clicked, this, &CassetteGroupView::onCassetteViewClicked);
        m_tiles.insert(cassette->id(), tile);
        ui->layoutCassetteList->addWidget(tile);
        tile->show();
    }
    ui->labelName->setText(group.title());
    updateSumm();
}

// Matched by id and not by pointer, so another object with the same id counts as contained. Null
// is not contained.
bool CassetteGroupView::containsCassette(ICassette* cassette) const
{
    return cassette && m_tiles.contains(cassette->id());
}

bool CassetteGroupView::isCassetteSelected(ICassette* cassette) const
{
    // The first test guards the second: value() gives null for an id without a tile.
    return containsCassette(cassette) && m_tiles.value(cassette->id())->isSelected();
}

void CassetteGroupView::setCassetteSelected(ICassette* cassette, bool selected)
{
    if (containsCassette(cassette))
        m_tiles.value(cassette->id())->setSelected(selected);
}

// The total is counted anew from the cassettes, not adjusted by a difference: tiles worth 100 and
// 250 give 350 whichever of them changed.
void CassetteGroupView::updateSumm()
{
    double total = 0;
    for (CassetteView* tile : qAsConst(m_tiles))
        if (ICassette* c = tile->cassette())
            total += c->banknotes().summBanknotes(m_currencyId);
    ui->labelSumm->setText(money(total, m_currencyId));
    passSizeChange(this);
}

void CassetteGroupView::onCassetteViewClicked()
{
    // sender() names the tile that was clicked. It is null when the slot is called directly, and
    // then nothing is emitted.
    auto* tile = qobject_cast<CassetteView*>(sender());
    if (tile && tile->cassette())
        emit cassetteClicked(tile->cassette());
}

CassetteGroupListView::CassetteGroupListView(QWidget* parent)
    : QWidget(parent), m_currencyId(0)
{
    // The column's own margins frame it: the list spends its height on the
    // groups, so that a validator's and a dispenser's come into view at once.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(30);
}

void CassetteGroupListView::setCassetteGroups(QList<CassetteGroup> groups)
{
    // Deletes the group views, so m_groups holds dead pointers until it is cleared on the next
    // step; nothing may use it in between.
    clearLayout(layout());
    m_groups.clear();
    for (const CassetteGroup& group : qAsConst(groups)) {
        auto* view = new CassetteGroupView(this);
        view->setCurrencyId(m_currencyId);
        view->setCassetteGroup(group);
        // Signal to signal: the cassette clicked in any group is passed on unchanged.
        connect(view, &CassetteGroupView::cassetteClicked, this, &CassetteGroupListView::cassetteClicked);
        m_groups.append(view);
        layout()->addWidget(view);
        // Shown now, not when the layout gets round to it: until then the
        // list's layout counts it as hidden and the column keeps the width
        // of an empty list.
        view->show();
    }
    // Reported once after all groups are in, not once for each.
    passSizeChange(this);
}

// Only the first group that holds the cassette's id is touched. isCassetteSelected() searches in
// the same order and so asks the same group; for a cassette in no group, or null, it gives false
// and this call does nothing.
void CassetteGroupListView::setCassetteSelected(ICassette* cassette, bool selected)
{
    for (CassetteGroupView* g : qAsConst(m_groups))
        if (g->containsCassette(cassette)) {
            g->setCassetteSelected(cassette, selected);
            return;
        }
}

bool CassetteGroupListView::isCassetteSelected(ICassette* cassette) const
{
    for (CassetteGroupView* g : qAsConst(m_groups))
        if (g->containsCassette(cassette))
            return g->isCassetteSelected(cassette);
    return false;
}
