#include "abstractforms.h"
#include "fullscreen.h"
#include "interfaceconstants.h"

#include "abstractadminform.h"
#include "abstractadmininfoform.h"
#include "abstractadminpassform.h"
#include "abstractkeyboard.h"
#include "abstractlogsform.h"
#include "abstractmainform.h"
#include "abstractnewencashmentform.h"
#include "abstractnoworkform.h"
#include "abstractpaysearchform.h"
#include "abstractprovidersearchform.h"
#include "abstractsettingsform.h"
#include "abstractwgtadvertform.h"
#include "abstractwgtcashout.h"
#include "abstractwgtchangeprovider.h"
#include "abstractwgtcomplete.h"
#include "abstractwgtmainform.h"
#include "abstractwgtoffer.h"
#include "abstractwgtpaymentbuttons.h"
#include "abstractwgtpaymentnumber.h"
#include "abstractwgtpostcheck.h"
#include "abstractwgtprogress.h"
#include "abstractwgtprovidergroup.h"
#include "abstractwgtquestion.h"
#include "abstractwgtselect.h"
#include "abstractwgttarvik.h"

#include <QApplication>
#include <QFile>
#include <QMetaMethod>
#include <QPixmapCache>
#include <QResource>
#include <QSet>
#include <QStyle>

AbstractForms::AbstractForms(QObject* parent)
    : QObject(parent),
      wgtSelect(nullptr), wgtProviderGroup(nullptr), wgtPaymentNumber(nullptr), wgtPaymentText(nullptr),
      wgtPaymentButtons(nullptr), wgtChangeProvider(nullptr), wgtPostCheck(nullptr), wgtTarvik(nullptr),
      wgtCashout(nullptr), wgtQuestion(nullptr), wgtComplete(nullptr), wgtProgress(nullptr),
      wgtMainForm(nullptr), mainForm(nullptr), noWorkForm(nullptr), adminForm(nullptr),
      adminInfoForm(nullptr), paySearchForm(nullptr), adminPassForm(nullptr), newEncashmentForm(nullptr),
      providerSearchForm(nullptr), settingsForm(nullptr), logsForm(nullptr), wgtAdvertForm(nullptr),
      wgtOffer(nullptr)
{
}

QList<QWidget*> AbstractForms::keptScreens() const
{
    // The order screens are freed in: customer pages, advert and offer, the
    // main window, then the service screens.
    return {wgtSelect, wgtProviderGroup, wgtPaymentNumber, wgtPaymentText, wgtPaymentButtons,
            wgtChangeProvider, wgtPostCheck, wgtTarvik, wgtQuestion, wgtComplete, wgtProgress, wgtCashout,
            wgtAdvertForm, wgtOffer, mainForm, wgtMainForm,
            noWorkForm, adminForm, adminInfoForm, paySearchForm, adminPassForm, newEncashmentForm,
            providerSearchForm, settingsForm, logsForm};
}

AbstractForms::~AbstractForms()
{
    // A page may live inside another kept screen (the start page inside the
    // main window), so each is deleted only while it still exists.
    QList<QPointer<QWidget>> screens;
    for (QWidget* w : keptScreens())
        screens << QPointer<QWidget>(w);
    for (const QPointer<QWidget>& w : screens)
        delete w.data();
    if (!m_skinFile.isEmpty())
        QResource::unregisterResource(m_skinFile);
}

void AbstractForms::init()
{
    if (wgtSelect)
        return;
    wgtSelect = createWgtSelect();
    wgtProviderGroup = createWgtProviderGroup();
    wgtPaymentNumber = createWgtPaymentNumber();
    wgtPaymentText = createWgtPaymentText();
    wgtPaymentButtons = createWgtPaymentButtons();
    wgtChangeProvider = createWgtChangeProvider();
    wgtPostCheck = createWgtPostCheck();
    wgtTarvik = createWgtTarvik();
    wgtCashout = createWgtCashout();
    wgtQuestion = createWgtQuestion();
    wgtComplete = createWgtComplete();
    wgtProgress = createWgtProgress();
    wgtMainForm = createWgtMainForm();
    mainForm = createMainForm();
    noWorkForm = createNoWorkForm();
    adminForm = createAdminForm();
    adminInfoForm = createAdminInfoForm();
    paySearchForm = createPaySearchForm();
    adminPassForm = createAdminPassForm();
    newEncashmentForm = createNewEncashmentForm();
    providerSearchForm = createProviderSearchForm();
    settingsForm = createSettingsForm();
    logsForm = createLogsForm();
    wgtAdvertForm = createWgtAdvertFrom();
    wgtOffer = createWgtOffer();

    if (settingsForm)
        connect(settingsForm, &AbstractSettingsForm::languageChanged, this, &AbstractForms::languageChanged);
}

void AbstractForms::addWidget(QWidget* widget)
{
    if (!widget)
        return;
    for (const QPointer<QWidget>& w : m_widgets) {
        if (w == widget)
            return;
    }
    m_widgets << QPointer<QWidget>(widget);
}

void AbstractForms::removeWidget(QWidget* widget)
{
    for (int i = m_widgets.size() - 1; i >= 0; --i) {
        if (m_widgets.at(i).isNull() || m_widgets.at(i) == widget)
            m_widgets.removeAt(i);
    }
    if (m_current == widget)
        m_current = nullptr;
}

QList<QWidget*> AbstractForms::widgets() const
{
    QList<QWidget*> list;
    for (const QPointer<QWidget>& w : m_widgets) {
        if (w)
            list << w.data();
    }
    return list;
}

void AbstractForms::hideAllBut(const QList<QWidget*>& keep)
{
    for (QWidget* w : widgets()) {
        if (!keep.contains(w))
            w->hide();
    }
    // A screen of someone else's shown here (the attract screen's view) goes too.
    if (m_current && !keep.contains(m_current))
        m_current->hide();
}

void AbstractForms::hideAllWithExcept(QWidget* widget)
{
    hideAllBut({widget});
    if (m_current && m_current != widget)
        m_current = nullptr;
}

void AbstractForms::setAndShowCentralWidget(QWidget* widget)
{
    if (!widget)
        return;
    if (!wgtMainForm || !mainForm || widget == wgtMainForm || widget == mainForm) {
        showWidgetFullScreen(widget);
        return;
    }
    wgtMainForm->setContentWidget(widget);
    if (mainForm->mainWidget() != wgtMainForm)
        mainForm->setMainWidget(wgtMainForm);
    hideAllBut({mainForm, wgtMainForm, widget});
    widget->show();
    wgtMainForm->show();
    FullScreen::show(mainForm);
    mainForm->raise();
    mainForm->activateWindow();
    m_current = widget;
}

void AbstractForms::showWidgetFullScreen(QWidget* widget)
{
    if (!widget)
        return;
    // A page last shown inside the start page becomes a window of its own again.
    if (widget->parentWidget() && widget != wgtMainForm) {
        widget->setParent(nullptr);
        widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    }
    hideAllBut({widget});
    FullScreen::show(widget);
    widget->raise();
    widget->activateWindow();
    m_current = widget;
}

bool AbstractForms::isResourceFileIntact(const QString& resourceFile)
{
    // Qt registers a file whose header offsets lie within it, but reads its
    // tree, names and data without bounds later: a truncated copy registers
    // and crashes the first lookup. The header is "qres", the format version,
    // then the offsets of the tree, the data and the names; each node of the
    // tree names its entry and holds its children or its data.
    QFile file(resourceFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const qint64 size = bytes.size();
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    auto number = [p](qint64 at, int width) {
        quint64 n = 0;
        for (int i = 0; i < width; ++i)
            n = (n << 8) | p[at + i];
        return n;
    };
    if (size < 20 || !bytes.startsWith("qres"))
        return false;
    const quint64 version = number(4, 4);
    const quint64 tree = number(8, 4);
    const quint64 data = number(12, 4);
    const quint64 names = number(16, 4);
    if (version < 1 || version > 3 || tree >= quint64(size) || data >= quint64(size) || names >= quint64(size))
        return false;
    const quint64 nodeSize = version >= 2 ? 22 : 14;
    const quint64 nodes = (quint64(size) - tree) / nodeSize;
    auto within = [size](quint64 at, quint64 length) { return at <= quint64(size) && length <= quint64(size) - at; };
    QList<quint64> pending = {0};
    QSet<quint64> seen;
    while (!pending.isEmpty()) {
        const quint64 node = pending.takeLast();
        if (node >= nodes)
            return false;
        if (seen.contains(node))
            continue;
        seen.insert(node);
        const quint64 at = tree + node * nodeSize;
        const quint64 name = names + number(at, 4);
        if (!within(name, 6) || !within(name + 6, 2 * number(name, 2)))
            return false;
        const quint64 flags = number(at + 4, 2);
        if (flags & 0x02) {
            const quint64 count = number(at + 6, 4);
            const quint64 first = number(at + 10, 4);
            if (count > nodes || first > nodes)
                return false;
            for (quint64 child = first; child < first + count; ++child)
                pending << child;
        } else {
            const quint64 content = data + number(at + 10, 4);
            if (!within(content, 4) || !within(content + 4, number(content, 4)))
                return false;
        }
    }
    return true;
}

bool AbstractForms::setSkin(QString resourceFile)
{
    if (!QFile::exists(resourceFile) || !isResourceFileIntact(resourceFile)
        || !QResource::registerResource(resourceFile))
        return false;
    if (!m_skinFile.isEmpty() && m_skinFile != resourceFile)
        QResource::unregisterResource(m_skinFile);
    m_skinFile = resourceFile;
    // The first registered resource wins a path: the skin's own file carries
    // the whole main block, which only then goes.
    if (isOwnResourceFile(resourceFile))
        unregisterResources();
    QPixmapCache::clear();

    QFile sheet(QLatin1String(Interface::skinStyleSheet));
    if (qApp && sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    for (QWidget* w : widgets()) {
        w->style()->unpolish(w);
        w->style()->polish(w);
        for (QWidget* c : w->findChildren<QWidget*>()) {
            c->style()->unpolish(c);
            c->style()->polish(c);
        }
        w->update();
    }
    return true;
}

void AbstractForms::updateTranslation()
{
    QList<QWidget*> screens = keptScreens();
    for (QWidget* w : widgets()) {
        if (!screens.contains(w))
            screens << w;
    }
    for (QWidget* w : screens) {
        if (!w)
            continue;
        const int index = w->metaObject()->indexOfMethod("updateTranslation()");
        if (index >= 0)
            w->metaObject()->method(index).invoke(w, Qt::DirectConnection);
    }
}

QWidget* AbstractForms::getCurrentWidget()
{
    return m_current;
}
