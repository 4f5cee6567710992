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
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const char* const selectedProperty = "selected";

QString money(double sum, int currencyId)
{
    return CurrencyUtility::getCurrencyString(sum, 2, currencyId, true);
}

// A name and a sum side by side, or the sum under the name. The sizes pass
// up once for the whole list, from whoever changed it.
void stackNameAndSum(QWidget* pair, bool stacked)
{
    if (auto* layout = qobject_cast<QBoxLayout*>(pair->layout()))
        layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}
}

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
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("layoutCassetteView"));
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    m_name = new QLabel(tr("Name"), this);
    m_name->setObjectName(QStringLiteral("labelName"));
    m_summ = new QLabel(tr("Summ"), this);
    m_summ->setObjectName(QStringLiteral("labelSumm"));
    m_summ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {m_name, m_summ}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(l);
    }
}

void CassetteView::setCassette(ICassette* cassette)
{
    if (!cassette)
        return;
    m_cassette.bind(cassette, this);
    m_name->setText(cassette->title());
    updateSumm();
}

void CassetteView::setStacked(bool stacked)
{
    stackNameAndSum(this, stacked);
}

bool CassetteView::isSelected() const
{
    return property(selectedProperty).toBool();
}

void CassetteView::setSelected(bool selected)
{
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_summ)}) {
        w->style()->unpolish(w);
        w->setProperty(selectedProperty, selected);
        w->style()->polish(w);
    }
}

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
    updateSumm();
}

void CassetteEditView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ui->retranslateUi(this);
    updateSumm();
}

void CassetteEditView::setStatistic(StatisticOnUserType statistic)
{
    m_statistic->setVisible(!statistic.isEmpty());
    if (!statistic.isEmpty())
        m_statistic->setStatistic(statistic);
    passSizeChange(this);
}

void CassetteEditView::setButtonVisible(QWidget* button, bool visible)
{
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
void CassetteEditView::setUnloadEnabled(bool e) { ui->pushButtonUnload->setEnabled(e); }
void CassetteEditView::setLoadEnabled(bool e) { ui->pushButtonLoad->setEnabled(e); }
void CassetteEditView::setEnableFillEnabled(bool e) { ui->pushButtonEnable->setEnabled(e); }
void CassetteEditView::setDisableFillEnabled(bool e) { ui->pushButtonDisable->setEnabled(e); }
void CassetteEditView::setChangeNominalEnabled(bool e) { ui->pushButtonChangeNominal->setEnabled(e); }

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
    : QFrame(parent), ui(new Ui::CassetteGroupView), m_currencyId(0), m_stacked(false)
{
    ui->setupUi(this);
}

CassetteGroupView::~CassetteGroupView()
{
    delete ui;
}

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
        connect(cassette->object(), SIGNAL(changed()), this, SLOT(updateSumm()));
        auto* tile = new CassetteView(ui->frameCassetteList);
        tile->setCurrencyId(m_currencyId);
        tile->setCassette(cassette);
        tile->setStacked(m_stacked);
        connect(tile, &CassetteView::clicked, this, &CassetteGroupView::onCassetteViewClicked);
        m_tiles.insert(cassette->id(), tile);
        ui->layoutCassetteList->addWidget(tile);
        tile->show();
    }
    ui->labelName->setText(group.title());
    updateSumm();
}

void CassetteGroupView::setStacked(bool stacked)
{
    m_stacked = stacked;
    stackNameAndSum(ui->frameHeader, stacked);
    for (CassetteView* tile : qAsConst(m_tiles))
        tile->setStacked(stacked);
}

QList<QWidget*> CassetteGroupView::namedSums() const
{
    QList<QWidget*> pairs{ui->frameHeader};
    for (CassetteView* tile : qAsConst(m_tiles))
        pairs << tile;
    return pairs;
}

bool CassetteGroupView::containsCassette(ICassette* cassette) const
{
    return cassette && m_tiles.contains(cassette->id());
}

bool CassetteGroupView::isCassetteSelected(ICassette* cassette) const
{
    return containsCassette(cassette) && m_tiles.value(cassette->id())->isSelected();
}

void CassetteGroupView::setCassetteSelected(ICassette* cassette, bool selected)
{
    if (containsCassette(cassette))
        m_tiles.value(cassette->id())->setSelected(selected);
}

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
    auto* tile = qobject_cast<CassetteView*>(sender());
    if (tile && tile->cassette())
        emit cassetteClicked(tile->cassette());
}

CassetteGroupListView::CassetteGroupListView(QWidget* parent)
    : QWidget(parent), m_currencyId(0), m_stacked(false)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(60);
}

void CassetteGroupListView::setCassetteGroups(QList<CassetteGroup> groups)
{
    clearLayout(layout());
    m_groups.clear();
    for (const CassetteGroup& group : qAsConst(groups)) {
        auto* view = new CassetteGroupView(this);
        view->setCurrencyId(m_currencyId);
        view->setCassetteGroup(group);
        view->setStacked(m_stacked);
        connect(view, &CassetteGroupView::cassetteClicked, this, &CassetteGroupListView::cassetteClicked);
        m_groups.append(view);
        layout()->addWidget(view);
        // Shown now, not when the layout gets round to it: until then the
        // list's layout counts it as hidden and the column keeps the width
        // of an empty list.
        view->show();
    }
    passSizeChange(this);
}

void CassetteGroupListView::setStacked(bool stacked)
{
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    for (CassetteGroupView* g : qAsConst(m_groups))
        g->setStacked(stacked);
    passSizeChange(this);
}

int CassetteGroupListView::sideBySideExtra() const
{
    if (!m_stacked)
        return 0;
    // Every pair fills the list's width but for the frames and paddings
    // around it; beside each other its name and sum need the layout's
    // spacing and the narrower of the two more than one under the other.
    int now = 0, beside = 0;
    for (CassetteGroupView* g : qAsConst(m_groups)) {
        for (QWidget* pair : g->namedSums()) {
            auto* layout = qobject_cast<QBoxLayout*>(pair->layout());
            if (!layout || layout->count() < 2)
                continue;
            const int around = width() - pair->width();
            const int narrower = qMin(layout->itemAt(0)->minimumSize().width(), layout->itemAt(1)->minimumSize().width());
            const int need = pair->minimumSizeHint().width();
            now = qMax(now, need + around);
            beside = qMax(beside, need + layout->spacing() + narrower + around);
        }
    }
    return qMax(0, beside - now);
}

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
