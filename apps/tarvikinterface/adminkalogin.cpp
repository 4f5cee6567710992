// The collectors of the service zone and their login.

#include "adminka.h"

#include "adminkaconstants.h"

#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbhw.h>
#include <interface/abstractadminpassform.h>
#include <interface/abstractforms.h>

#include <QTimer>

using namespace AdminkaConst;

namespace {

// An unset or non-text value comes back as whatever QVariant makes of it as text, so callers get a
// plain string to compare.
QString general(Setting::general::key k)
{
    return Settings::instance()->getValue<Setting::general>(k).toString();
}

}  // namespace

// Read from the settings at each call, so a changed password or phone counts from the next call
// on. Both built-in collectors take the same phone setting, which means a phone entered in advance
// does not tell them apart.
Collector Adminka::defaultAdmin() const
{
    Collector c;
    c.id = Collector::DefaultAdminId;
    c.name = tr("Default admin");
    c.password = general(Setting::general::adminPassword);
    c.phone = general(Setting::general::collectorPhone);
    c.isAdmin = true;
    return c;
}

Collector Adminka::defaultCollector() const
{
    Collector c;
    c.id = Collector::DefaultCollectorId;
    c.name = tr("Default collector");
    c.password = general(Setting::general::collectorPassword);
    c.phone = general(Setting::general::collectorPhone);
    c.isAdmin = false;
    return c;
}

// A built-in collector still holding the password every installation ships with.
bool Adminka::hasBuiltInPassword(const Collector& c)
{
    // Just the two built-in ids are compared with the shipped values; a collector with another id
    // gets false whatever its password is.
    if (c.id == Collector::DefaultAdminId)
        return c.password == Settings::defaultValue(Setting::general::adminPassword).toString();
    if (c.id == Collector::DefaultCollectorId)
        return c.password == Settings::defaultValue(Setting::general::collectorPassword).toString();
    return false;
}

// Brings the stored built-in collectors in line with the settings, which win over the database.
// Without a database nothing happens, as collectorList() then builds both from the settings
// anyway.
void Adminka::checkDefaultCollectors()
{
    AbstractDbEnc* e = enc();
    if (!e)
        return;
    const Collector admin = defaultAdmin();
    const Collector collector = defaultCollector();
    bool adminFound = false;
    bool collectorFound = false;
    bool changed = false;
    for (const Collector& stored : e->getCollectorList()) {
        const Collector* built = nullptr;
        if (stored.id == Collector::DefaultAdminId) {
            adminFound = true;
            built = &admin;
        } else if (stored.id == Collector::DefaultCollectorId) {
            collectorFound = true;
            built = &collector;
        }
        // A difference in name or admin flag alone does not cause a write; password and phone are
        // what the settings can change.
        if (built && (stored.password != built->password || stored.phone != built->phone)) {
            e->editCollector(built->id, *built);
            changed = true;
        }
    }
    if (!adminFound) {
        Collector c = admin;
        e->newCollector(c);
        changed = true;
    }
    if (!collectorFound) {
        Collector c = collector;
        e->newCollector(c);
        changed = true;
    }
    // One signal covers both collectors, sent after the last write so that listeners read the
    // finished state.
    if (changed)
        emit collectorsInfoChanged();
}

// An empty or absent store yields the two built-in collectors, so a login stays possible before
// anything was stored. One stored collector is enough to switch this off.
QList<Collector> Adminka::collectorList()
{
    AbstractDbEnc* e = enc();
    QList<Collector> list = e ? e->getCollectorList() : QList<Collector>();
    if (list.isEmpty())
        list << defaultAdmin() << defaultCollector();
    return list;
}

// The phone is kept for findCollector(), where it narrows the search to collectors with that
// number; an empty one lets all of them match.
void Adminka::enterInAdminZone(QString phone, bool showBack)
{
    m_enteredPhone = phone;
    AbstractAdminPassForm* w = m_forms ? m_forms->adminPassForm : nullptr;
    if (!w)
        return;
    w->clearField();
    w->setBackVisible(showBack);
    showLoginLock();
    show(w);
}

// --- lock-out ------------------------------------------------------------------

QDateTime Adminka::lockedUntil()
{
    // A missing or unreadable stamp means no lock and gives an invalid time. The end may lie in
    // the past, so callers wanting to know whether the lock still holds ask loginLocked().
    Settings* s = Settings::instance();
    const QString key = QLatin1String(LockedUntilKey);
    if (!s->haveKey(key))
        return QDateTime();
    QDateTime until = QDateTime::fromString(s->getStorageValue(key).toString(), Qt::ISODate);
    if (!until.isValid())
        return QDateTime();
    until = until.toUTC();
    // A clock set back must not stretch the lock beyond its longest.
    const QDateTime longest = now().toUTC().addSecs(LongestLockSeconds);
    // With the clock set back a day, a lock of a minute would last a day and a minute. The
    // shortened end is saved, because one worked out afresh at each call would keep moving ahead
    // with the clock.
    if (until > longest) {
        until = longest;
        s->setStorageValue(key, until.toString(Qt::ISODate));
        s->save();
    }
    return until;
}

bool Adminka::loginLocked()
{
    const QDateTime until = lockedUntil();
    return until.isValid() && now().toUTC() < until;
}

// The count is not cleared when a lock runs out, just by a successful login. One more wrong
// password after a lock therefore starts a new and longer one, up to the limit.
void Adminka::countWrongPassword()
{
    Settings* s = Settings::instance();
    const int failed = s->getStorageValue(QLatin1String(FailedLoginsKey)).toInt() + 1;
    s->setStorageValue(QLatin1String(FailedLoginsKey), failed);
    int seconds = 0;
    if (failed >= FreeWrongPasswords) {
        // 60 s after the fifth, doubled by each wrong one after a lock-out.
        const int doublings = failed - FreeWrongPasswords;
        // The fifth wrong one gives 60 << 0 = 60 s, the seventh 60 << 2 = 240 s. From five
        // doublings on the longest lock is taken directly, which keeps the shift small however
        // high the count grows.
        seconds = doublings >= 5 ? LongestLockSeconds : qMin(FirstLockSeconds << doublings, LongestLockSeconds);
        s->setStorageValue(QLatin1String(LockedUntilKey), now().toUTC().addSecs(seconds).toString(Qt::ISODate));
    }
    // Stored before anything else happens, so that a kill cannot lift the lock.
    s->save();
    if (seconds > 0)
        log(QStringLiteral("%1 wrong passwords in a row: logins refused for %2 s").arg(failed).arg(seconds));
}

void Adminka::resetWrongPasswords()
{
    Settings* s = Settings::instance();
    // With neither a count nor a lock stored there is nothing to clear, which spares a settings
    // write at an ordinary login.
    if (s->getStorageValue(QLatin1String(FailedLoginsKey)).toInt() == 0
        && s->getStorageValue(QLatin1String(LockedUntilKey)).toString().isEmpty())
        return;
    s->setStorageValue(QLatin1String(FailedLoginsKey), 0);
    s->setStorageValue(QLatin1String(LockedUntilKey), QString());
    s->save();
}

// A refused password looks like a typing error unless the screen tells of
// the lock: it shows the lock's end while it lasts.
void Adminka::showLoginLock()
{
    // A lock that has run out is passed on as an invalid time, which is how the form learns that
    // there is none.
    const QDateTime until = loginLocked() ? lockedUntil() : QDateTime();
    if (AbstractAdminPassForm* w = m_forms ? m_forms->adminPassForm : nullptr)
        w->setLockedUntil(until);
    if (!until.isValid()) {
        m_lockTimer->stop();
        return;
    }
    // Looked at again just after the end; a clock set meanwhile is read then.
    const qint64 left = qBound<qint64>(0, now().toUTC().msecsTo(until), qint64(LongestLockSeconds) * 1000);
    // The slack puts the next look behind the end; one made a moment early would still find the
    // lock.
    m_lockTimer->start(int(left) + LockCheckSlackMs);
}

// --- login ---------------------------------------------------------------------

void Adminka::findCollector(QString password)
{
    log(QStringLiteral("Find entered collector..."));
    // Checked before the password is looked at: during a lock even a right one is refused, and a
    // wrong one neither counts nor lengthens the lock.
    if (loginLocked()) {
        log(QStringLiteral("Login refused: too many wrong passwords, locked until %1 UTC")
                .arg(lockedUntil().toString(QLatin1String(AutoZStampFormat))));
        showLoginLock();
        return;
    }
    // An empty entry is refused without being counted, so it brings no lock nearer.
    if (password.isEmpty()) {
        log(QStringLiteral("Login refused: empty password"));
        return;
    }

    bool builtInSkipped = false;
    const Collector* found = nullptr;
    // Held in a local list because found points into it until the collector is copied below.
    const QList<Collector> collectors = collectorList();
    for (const Collector& c : collectors) {
        if (!m_enteredPhone.isEmpty() && m_enteredPhone != c.phone)
            continue;
        // Must come before the comparison: a built-in collector opens nothing until its shipped
        // password is changed. Typing that password ends as a wrong one and is counted.
        if (hasBuiltInPassword(c)) {
            builtInSkipped = true;
            continue;
        }
        if (c.password == password) {
            found = &c;
            break;
        }
    }
    if (!found) {
        if (builtInSkipped)
            log(QStringLiteral("Built-in password not changed, login refused"));
        log(QStringLiteral("Error: no find registered collector !!!"));
        countWrongPassword();
        // Silent unless this one started a lock.
        if (loginLocked())
            showLoginLock();
        return;
    }

    // Cleared before the form is told, so that showLoginLock() finds no lock and stops the timer.
    resetWrongPasswords();
    showLoginLock();
    // Set before the devices are connected, the signal is sent and a form opens, so all of these
    // run with the new collector in place.
    m_currentCollector = *found;
    connectDevices();
    log(QStringLiteral("Go to admin form..."));
    emit logInInAdminZone(m_currentCollector.id, m_currentCollector.isAdmin);
    AbstractDbHW* h = hw();
    // The flag alone picks the way: the main form for an admin, the encashment form for others.
    // Without a hardware store the event is left out and the login goes on.
    if (m_currentCollector.isAdmin) {
        if (h)
            h->addEvent(EventAdminMode, QStringLiteral("Interface go to admin mode (%1)").arg(m_currentCollector.name),
                        esInterface);
        goToMainForm();
    } else {
        if (h)
            h->addEvent(EventEncashmentMode,
                        QStringLiteral("Interface go to encashment mode (%1)").arg(m_currentCollector.name),
                        esInterface);
        goToEncashmentForm();
    }
}
