/*
 * Hosts the attract screen's Quick scene and ties its items to payment providers, groups and
 * adverts. The constructor loads the scene, then builds m_elements from built-in entries and an
 * optional ini file; start() later fills the elements that are not fixed from the database. An
 * element's id is the objectName of its scene item, and that match carries captions and logos into
 * the scene and presses back out as signals. Apart from this, each resize of the view rescales the
 * scene to fit.
 */
#include "circlesplash.h"
#include "scenebackend.h"

#include <interface/paymentdatarows.h>

#include <common/applicationpaths.h>
#include <common/paymentattribute.h>
#include <common/provider.h>
#include <common/group.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSettings>
#include <QSet>

#include <optional>

namespace {
const char* const kSettingsFolder = "splashscreen";
const char* const kSettingsFile = "circle_setting.ini";
const char* const kScene = "qrc:/TarvikSplash/TarvikSplash.qml";

// What a press on a built-in button reaches.
enum Route { ToElementPressed, ToGotoMain, ToSearch, ToTerminalInfo };

// The texts are UTF-8 bytes, decoded when the elements are built. The route counts only while no
// ini entry has replaced the button's connection.
struct BuiltIn
{
    const char* id;
    SplashElement::ElementType type;
    const char* name;
    const char* caption;
    Route route;
};

// With ToElementPressed the type and name decide the signal: walletButton ends in
// selectProvider("c6"). The other routes go straight to a signal of the splash and never look at
// the name.
const BuiltIn kButtons[] = {
    {"walletButton", SplashElement::Provider, "c6", "Кошелек", ToElementPressed},
    {"creditButton", SplashElement::Button, "", "Прочие услуги", ToElementPressed},
    {"payButton", SplashElement::Provider, "eltc", "Electricity", ToGotoMain},
    {"posButton", SplashElement::Advert, "posButton", "", ToGotoMain},
    {"search", SplashElement::Button, "search", "Search", ToSearch},
    {"info", SplashElement::Button, "terminal_info", "Terminal information", ToTerminalInfo},
};

}

namespace {
// Without OpenGL, or with a software one, the scene draws with Qt Quick's
// software renderer: it starts where there is no GL, and idles cheaply.
QQuickWidget* makeView()
{
    // Qt Quick settles on its renderer with the first Quick window or widget, so the choice has to
    // come before the view is made.
    SceneBackend::choose();
    return new QQuickWidget;
}

// The list in slot, read by read the first time it is asked for.
template <typename T, typename Read>
const T& readOnce(std::optional<T>& slot, Read read)
{
    // The optional tells "not read yet" from "read and empty": an empty list is kept too, and not
    // fetched again.
    if (!slot)
        slot = read();
    return *slot;
}
}

// The order matters. Context properties are set before the source, as the scene's bindings look
// them up while loading; statusChanged is connected before it too, since a qrc scene loads within
// setSource() and would report Ready unheard. Elements come last, because item() finds nothing
// until the root object exists.
CircleSplash::CircleSplash() : m_view(makeView())
{
    m_view->setResizeMode(QQuickWidget::SizeViewToRootObject);
    QQmlContext* context = m_view->rootContext();
    context->setContextProperty(QStringLiteral("MainForm"), this);
    Settings* settings = Settings::instance();
    context->setContextProperty(QStringLiteral("weatherServer"),
                                settings->getValue<Setting::uri>(Setting::uri::weatherServer).toString());
    context->setContextProperty(QStringLiteral("ratesServer"),
                                settings->getValue<Setting::uri>(Setting::uri::ratesServer).toString());
    connect(m_view, &QQuickWidget::statusChanged, this, &CircleSplash::statusChanged);
    m_view->installEventFilter(this);
    m_view->setSource(QUrl(QLatin1String(kScene)));
    if (QQuickItem* root = m_view->rootObject()) {
        // The signal is declared in QML and unknown to the C++ compiler, so it is connected by its
        // text signature. The same goes for reload() below, whose untyped QML parameter appears as
        // QVariant.
        connect(root, SIGNAL(splashKeyPressed(int)), this, SLOT(keyPressed(int)));
        connect(this, SIGNAL(updateWeather(QVariant)), root, SLOT(reload(QVariant)));
        connect(root, &QQuickItem::widthChanged, this, [this]() { sceneResized(m_view->rootObject()->size().toSize()); });
        connect(root, &QQuickItem::heightChanged, this, [this]() { sceneResized(m_view->rootObject()->size().toSize()); });
    }
    // Runs even if the scene failed to load: the elements are then listed but have no items to
    // connect.
    createElements();
}

CircleSplash::~CircleSplash()
{
    // The view was made without a parent, so it is freed here. Whoever shows widget() only borrows
    // it and must not delete it first.
    delete m_view;
}

QWidget* CircleSplash::widget()
{
    return m_view;
}

// Searches by objectName through all descendants of the root. Returns null when the scene did not
// load or has no such item, so callers check the result.
QQuickItem* CircleSplash::item(const QString& id) const
{
    QQuickItem* root = m_view->rootObject();
    if (!root)
        return nullptr;
    return root->findChild<QQuickItem*>(id);
}

void CircleSplash::init()
{
    m_weatherCity = Settings::instance()->getValue<Setting::general>(Setting::general::weatherCity).toString();
    // The constructor has already connected this signal to the scene's reload(), so the city
    // reaches the weather panel at once.
    emit updateWeather(QVariant(m_weatherCity));
}

void CircleSplash::connectItem(QQuickItem* item, const QString& id, bool merged)
{
    // One connection per item: a merged entry replaces the built-in route.
    QObject::disconnect(m_connections.take(id));
    // take() above gives an empty connection for an id not met before, and disconnecting that does
    // nothing. Without the disconnect, a button named in the ini file would fire both its old
    // route and its new one.
    QMetaObject::Connection c;
    // Ring items signal a press with circlePressed(), the buttons with clicked().
    if (id.contains(QLatin1String("circle"))) {
        c = connect(item, SIGNAL(circlePressed()), this, SLOT(elementPressed()));
    } else if (merged) {
        // A merged payButton still leads to gotoMain. Any other merged button goes through
        // elementPressed(), so its ini entry decides: "search" given as a provider named "abc"
        // emits selectProvider("abc") instead of opening the search.
        c = id == QLatin1String("payButton") ? connect(item, SIGNAL(clicked()), this, SIGNAL(gotoMain()))
                                             : connect(item, SIGNAL(clicked()), this, SLOT(elementPressed()));
    } else {
        for (const BuiltIn& b : kButtons) {
            if (id != QLatin1String(b.id))
                continue;
            switch (b.route) {
            case ToElementPressed: c = connect(item, SIGNAL(clicked()), this, SLOT(elementPressed())); break;
            case ToGotoMain: c = connect(item, SIGNAL(clicked()), this, SIGNAL(gotoMain())); break;
            case ToSearch: c = connect(item, SIGNAL(clicked()), this, SIGNAL(gotoSearchProviderForms())); break;
            case ToTerminalInfo: c = connect(item, SIGNAL(clicked()), this, SIGNAL(gotoTerminalInfo())); break;
            }
        }
    }
    m_connections.insert(id, c);
}

// The ring elements go in first and in order, so start() hands out favourites from circle1
// onwards. Built-in buttons follow, and ini entries are then merged into this list; an entry with
// an unknown id adds nothing.
void CircleSplash::createElements()
{
    for (int k = 1; k <= 8; ++k) {
        const SplashElement e(SplashElement::Provider, QStringLiteral("circle%1").arg(k), QString(), QString());
        m_elements.append(e);
        if (QQuickItem* i = item(e.id)) {
            i->setProperty("label", e.caption);
            connectItem(i, e.id, false);
        }
    }
    for (const BuiltIn& b : kButtons) {
        const SplashElement e(b.type, QLatin1String(b.id), QString::fromUtf8(b.name), QString::fromUtf8(b.caption));
        m_elements.append(e);
        // A fixed id is passed over by start(), so the buttons keep the name and caption given
        // here or in the ini file.
        if (!m_fixedElementIds.contains(e.id))
            m_fixedElementIds.append(e.id);
        if (QQuickItem* i = item(e.id)) {
            i->setProperty("label", e.caption);
            connectItem(i, e.id, false);
        }
    }

    // Folder path and file name are joined as they are, so the path returned has to end with a
    // separator.
    const QString file = ApplicationPaths::getInstance()->pluginPath(QLatin1String(kSettingsFolder)) + QLatin1String(kSettingsFile);
    if (!QFileInfo(file).isFile())
        return;
    QSettings ini(file, QSettings::IniFormat);
    // The file is written in UTF-8 (Cyrillic captions); read without a
    // codec, Qt would take its bytes for Latin-1.
    ini.setIniCodec("UTF-8");
    QList<SplashElement> entries;
    const int size = ini.beginReadArray(QStringLiteral("elements"));
    for (int n = 0; n < size; ++n) {
        ini.setArrayIndex(n);
        SplashElement e;
        // An entry whose type word is not recognised is dropped whole, leaving the element of that
        // id as it was.
        if (!SplashElement::typeFromWord(ini.value(QStringLiteral("type")).toString(), &e.type))
            continue;
        e.id = ini.value(QStringLiteral("id")).toString();
        e.name = ini.value(QStringLiteral("name")).toString();
        e.value = ini.value(QStringLiteral("value")).toString();
        e.caption = ini.value(QStringLiteral("caption")).toString();
        e.content = ApplicationPaths::getInstance()->advertPath() + ini.value(QStringLiteral("content")).toString();
        entries.append(e);
    }
    ini.endArray();

    for (const SplashElement& entry : entries) {
        for (SplashElement& e : m_elements) {
            if (e.id != entry.id)
                continue;
            // A name pins the element. Say circle3 is entered as a group: with the name "12" it
            // becomes fixed and start() leaves it alone; without a name it stays open and start()
            // gives it the next group in the list.
            if (!entry.name.isEmpty()) {
                e.name = entry.name;
                if (!m_fixedElementIds.contains(e.id))
                    m_fixedElementIds.append(e.id);
            }
            // Type, value and content are taken even when empty, unlike name and caption, so a
            // second entry for the same id clears what the first one set.
            e.type = entry.type;
            e.value = entry.value;
            e.content = entry.content;
            if (!entry.caption.isEmpty())
                e.caption = entry.caption;
            if (QQuickItem* i = item(e.id)) {
                // The operator's caption replaces the scene's translated one
                // for good: written past the binding, a language switch
                // (which evaluates the bindings again) would bring that back.
                if (!entry.caption.isEmpty())
                    QQmlProperty::write(i, QStringLiteral("label"), e.caption);
                else
                    i->setProperty("label", e.caption);
                // Written just as the ini file gives it; applyElement() would turn a path into a
                // file URL, but it is not reached for a fixed element.
                if (e.id.contains(QLatin1String("circle")))
                    i->setProperty("circleImg", e.value);
                connectItem(i, e.id, true);
            }
            break;
        }
    }
}

// Can run again and again: the names found the first time are stored in m_elements, so a later run
// keeps each element's provider or group and only refreshes its caption, logo and visibility.
// Without a database of the expected type the elements stay as they are.
void CircleSplash::start()
{
    AbstractDbPay* db = qobject_cast<AbstractDbPay*>(database);
    if (!db)
        return;
    // Each list is read when an element first needs it, and a ring element
    // that keeps its provider looks up just that one: the usual ring of
    // favourites needs neither the whole catalogue nor the groups.
    std::optional<QList<Provider>> providerList;
    const auto providers = [&]() -> const QList<Provider>& {
        return readOnce(providerList, [&] { return db->getProviderList(QString(), QString()); });
    };
    std::optional<PaymentAttributeList> favouriteList;
    const auto favourites = [&]() -> const PaymentAttributeList& {
        return readOnce(favouriteList, [&] {
            const bool byPriority =
                Settings::instance()->getValue<Setting::general>(Setting::general::favouriteProviders).toInt() == 1;
            return db->getFavoriteProvider(byPriority);
        });
    };
    std::optional<QList<Group>> groupList;
    const auto groups = [&]() -> const QList<Group>& { return readOnce(groupList, [&] { return db->getGroupList(); }); };
    const QString logos = ApplicationPaths::getInstance()->logosPath();

    // Ids already given out in this run. Only the catalogue fallback consults it, to avoid
    // repeating a provider.
    QSet<QString> used;
    int favourite = 0;
    int group = 0;
    // applyElement() rewrites entries of this same list during the loop. That holds only as long
    // as it changes them in place and neither adds nor removes any.
    for (const SplashElement& stored : m_elements) {
        if (m_fixedElementIds.contains(stored.id))
            continue;
        SplashElement e = stored;
        // Hidden unless a branch below finds something to show.
        e.visible = false;
        switch (e.type) {
        case SplashElement::Provider:
            // The name was stored by an earlier run. A provider no longer listed hides the element
            // but keeps its name, so it reappears once it is listed again.
            if (!e.name.isEmpty()) {
                QString name;
                if (db->findListedProvider(e.name, name)) {
                    e.caption = name;
                    e.value = logos + e.name + QStringLiteral(".png");
                    e.visible = true;
                    used.insert(e.name);
                }
            } else if (favourite < favourites().size()) {
                // A favourite's name is the provider id and its value the caption. On a first run
                // with three favourites and no ini entries, circle1 to circle3 take them and
                // circle4 to circle8 fall through to the first unused providers of the catalogue.
                const PaymentAttribute& f = favourites().at(favourite++);
                e.caption = f.value();
                e.name = f.name();
                e.value = logos + e.name + QStringLiteral(".png");
                e.visible = true;
                used.insert(e.name);
            } else {
                for (const Provider& p : providers()) {
                    if (!used.contains(p.id)) {
                        e.caption = p.name;
                        e.name = p.id;
                        e.value = logos + e.name + QStringLiteral(".png");
                        e.visible = true;
                        used.insert(p.id);
                        break;
                    }
                }
            }
            break;
        case SplashElement::Group:
            if (!e.name.isEmpty()) {
                for (const Group& g : groups()) {
                    // Elements hold a group's id as decimal text, hence the comparison as strings;
                    // group 12 has the logo group_12.png.
                    if (QString::number(g.id) == e.name) {
                        e.caption = g.name;
                        e.value = logos + QStringLiteral("group_") + e.name + QStringLiteral(".png");
                        e.visible = true;
                        used.insert(e.name);
                        break;
                    }
                }
            } else if (group < groups().size()) {
                const Group& g = groups().at(group++);
                e.caption = g.name;
                e.name = QString::number(g.id);
                e.value = logos + QStringLiteral("group_") + e.name + QStringLiteral(".png");
                e.visible = true;
                used.insert(e.name);
            }
            break;
        default:
            // Other types need nothing from the database and are shown as stored.
            e.visible = true;
            break;
        }
        applyElement(e);
    }
}

// Writes one element to the list and to its scene item. Without an item it returns before touching
// the list. Visibility goes to the item alone, as start() works it out afresh on each run.
void CircleSplash::applyElement(const SplashElement& element)
{
    QQuickItem* i = item(element.id);
    if (!i)
        return;
    for (SplashElement& e : m_elements) {
        if (e.id != element.id)
            continue;
        e.name = element.name;
        e.value = element.value;
        e.caption = element.caption;
        e.content = element.content;
        i->setProperty("label", Interface::plainName(element.caption));
        i->setProperty("visible", element.visible);
        // Text and Button elements show their value, which replaces the caption just written; the
        // other types use the value as a logo path, and an empty URL clears the picture.
        if (e.type == SplashElement::Text || e.type == SplashElement::Button)
            i->setProperty("label", element.value);
        else
            // A logo larger than the screens draw is never decoded: the disc names its provider.
            i->setProperty("circleImg", element.value.isEmpty() || !Interface::drawableLogo(element.value)
                                            ? QUrl()
                                            : QUrl::fromLocalFile(element.value));
        return;
    }
}

// Nothing to undo: start() leaves no timer or query running, and the stored names serve its next
// run.
void CircleSplash::stop()
{
}

void CircleSplash::elementPressed()
{
    QObject* from = sender();
    // sender() is null when the slot is called directly rather than by a signal, and then there is
    // no item to identify.
    if (!from)
        return;
    for (const SplashElement& e : m_elements) {
        if (e.id != from->objectName())
            continue;
        switch (e.type) {
        case SplashElement::Provider: emit selectProvider(e.name); break;
        case SplashElement::Group: emit selectGroup(e.name); break;
        case SplashElement::Advert: emit selectAdvert(e.name, e.content); break;
        // Text and Button elements emit nothing.
        default: break;
        }
        return;
    }
}

void CircleSplash::sceneResized(QSize)
{
    // The size passed in is not used; the view's size hint is read instead.
    updateViewSize(false);
}

void CircleSplash::statusChanged()
{
    // Also called for loading and error states. Until Ready, m_initialSize stays invalid and
    // updateViewSize() falls back on the size hint.
    if (m_view->status() != QQuickWidget::Ready)
        return;
    m_initialSize = m_view->initialSize();
    updateViewSize(true);
    fitScene();
}

// Sizes the view to the scene, unless it is full screen or maximised, where the screen dictates
// the size and fitScene() adapts the scene. Lifting the limits afterwards leaves the window free
// to take any size.
void CircleSplash::updateViewSize(bool initial)
{
    const QSize size = initial && m_initialSize.isValid() ? m_initialSize : m_view->sizeHint();
    if (!m_view->isFullScreen() && !m_view->isMaximized() && size.isValid())
        m_view->resize(size);
    m_view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_view->setMinimumSize(0, 0);
}

bool CircleSplash::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the view handles the event, but the widget already reports its new
    // size. The event is passed on, so the view still does its own resizing.
    if (watched == m_view && event->type() == QEvent::Resize)
        fitScene();
    return AbstractSplashScreen::eventFilter(watched, event);
}

// The scene is drawn for one size; on a screen of another (the kiosk shows the
// view full screen) it is scaled to fit whole, keeping its proportions, and
// centred, the room beside it filled with its background. Touches follow, as
// the scene maps them through the same transform.
void CircleSplash::fitScene()
{
    QQuickItem* root = m_view->rootObject();
    // Before loading, or with an empty root, there is no size to divide by.
    if (!root || root->width() <= 0 || root->height() <= 0)
        return;
    const QSizeF view = m_view->size();
    // The smaller ratio lets both sides fit. A scene of 1280 by 1024 in a view of 1920 by 1080
    // gets min(1.5, 1.055) = 1.055: it is drawn 1350 wide and 1080 high, with an offset of 285 at
    // the left and 0 at the top.
    const qreal scale = qMin(view.width() / root->width(), view.height() / root->height());
    if (scale <= 0)
        return;
    // Scale and offset leave the scene's own geometry alone: the view sizes
    // itself to that, and would go back to the drawn size.
    root->setTransformOrigin(QQuickItem::TopLeft);
    // Scaled from the top left, the scene's corner stays put and the offset below is simply half
    // the spare room; from the default centre origin the corner would move as well.
    root->setScale(scale);
    const QPointF offset((view.width() - root->width() * scale) / 2, (view.height() - root->height() * scale) / 2);
    if (QQuickItem* content = root->parentItem())
        content->setPosition(offset);
    // The room left beside the scene, to the screen's edge (its last pixel
    // whole), is the scene's background's.
    root->setProperty("sideBand", std::ceil(offset.x()) / scale);
    // Both bands are divided by the scale because they are drawn inside the scaled scene: 285
    // pixels of the view are about 270 units there.
    root->setProperty("endBand", std::ceil(offset.y()) / scale);
}

void CircleSplash::keyPressed(int key)
{
    // Only asks the event loop to stop; the key becomes the value that exec() returns.
    QCoreApplication::exit(key);
}
