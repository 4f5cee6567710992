#include "settings.h"

#include "applicationpaths.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTextStream>
#include <QUrl>

#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QMutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {
// The store's file format: INI text in UTF-8 that keeps the letter case of
// every group. (Qt's own INI format reads a group "general" back as
// "General", so every key of that group would vanish on the next start.)
//
//     top=value            keys without a group come first
//     [general]
//     language=default
//     [gateUrls]
//     1/url=https://...
//
// Key characters outside [A-Za-z0-9_./-] are percent-encoded; values escape
// "\\", line breaks and tabs; a text that begins with "@" is written "@@...";
// values other than texts and numbers are "@Variant(<base64 of QDataStream>)".
const QByteArray kSafeKeyChars("_./-");

QString encodeKey(const QString& key)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(key, kSafeKeyChars));
}

QString decodeKey(const QString& key)
{
    return QUrl::fromPercentEncoding(key.toLatin1());
}

QString escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        out += n == 'n' ? QChar('\n') : n == 'r' ? QChar('\r') : n == 't' ? QChar('\t') : n;
    }
    return out;
}

QString encodeValue(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QString: {
        const QString t = v.toString();
        return escapeText(t.startsWith('@') ? '@' + t : t);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toString();
    default: {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        out << v;
        return QStringLiteral("@Variant(") + QString::fromLatin1(data.toBase64()) + ')';
    }
    }
}

QVariant decodeValue(const QString& text)
{
    if (!text.startsWith('@'))
        return unescapeText(text);
    if (text.startsWith(QLatin1String("@@")))
        return unescapeText(text.mid(1));
    if (text == QLatin1String("@Invalid()"))
        return QVariant();
    if (text.startsWith(QLatin1String("@Variant(")) && text.endsWith(')')) {
        QByteArray data = QByteArray::fromBase64(text.mid(9, text.size() - 10).toLatin1());
        QDataStream in(&data, QIODevice::ReadOnly);
        in.setVersion(QDataStream::Qt_5_15);
        QVariant v;
        in >> v;
        if (in.status() == QDataStream::Ok)
            return v;
    }
    return unescapeText(text);
}

// Which file the process's view of the store came from. Qt decides whether to
// read the file again by its size and mtime in milliseconds, and it may take
// them apart from the read: a file replaced by another program while Qt read
// the old one leaves a view of the old file under the new file's stamp. A
// save on that view would merge into the old keys and drop the other
// program's. So the store notes the file it read (or wrote) and never writes
// over a file it did not see.
struct FileId
{
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    qint64 mtime = -1;
    bool operator==(const FileId& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime == o.mtime;
    }
};

FileId fileId(const struct stat& st)
{
    return {st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool pathId(const QString& file, FileId& id)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    id = fileId(st);
    return true;
}

QMutex viewMutex;
QHash<QString, FileId> viewIds;   // file name -> the file the view holds

void noteView(const QFileDevice* file)
{
    struct stat st;
    if (!file || ::fstat(file->handle(), &st) != 0)
        return;
    QMutexLocker lock(&viewMutex);
    viewIds.insert(file->fileName(), fileId(st));
}

// True when the file on disk is not the one the view was taken from.
bool viewIsStale(const QString& file)
{
    FileId now;
    if (!pathId(file, now))
        return false;
    QMutexLocker lock(&viewMutex);
    const auto it = viewIds.constFind(file);
    return it != viewIds.constEnd() && !(*it == now);
}

// Moves the file's mtime on by at least a millisecond, so that every view
// with its old stamp (this process's stale one included) reads it again.
// The content stays as it is.
void bumpStamp(const QString& file)
{
    struct stat st;
    const QByteArray path = QFile::encodeName(file);
    if (::stat(path.constData(), &st) != 0)
        return;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    qint64 next = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec + 1000000;
    next = qMax(next, qint64(now.tv_sec) * 1000000000 + now.tv_nsec);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(next / 1000000000), long(next % 1000000000)}};
    (void)::utimensat(AT_FDCWD, path.constData(), times, 0);
}

// Lenient: a line it cannot read is skipped, never the whole file.
bool readStore(QIODevice& device, QSettings::SettingsMap& map)
{
    noteView(qobject_cast<QFileDevice*>(&device));
    QString group;
    const QList<QByteArray> lines = device.readAll().split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            group = decodeKey(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        const int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QString key = decodeKey(line.left(eq).trimmed());
        if (key.isEmpty())
            continue;
        map.insert(group.isEmpty() ? key : group + '/' + key, decodeValue(line.mid(eq + 1)));
    }
    return true;
}

bool writeStore(QIODevice& device, const QSettings::SettingsMap& map)
{
    QString top;
    QMap<QString, QString> groups;   // group -> its lines
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const int slash = it.key().indexOf('/');
        const QString line = encodeKey(slash < 0 ? it.key() : it.key().mid(slash + 1)) + '='
            + encodeValue(it.value()) + '\n';
        if (slash < 0)
            top += line;
        else
            groups[it.key().left(slash)] += line;
    }
    QString text = top;
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + encodeKey(it.key()) + QStringLiteral("]\n") + it.value();
    }
    // Qt holds "<file>.lock" here. A file the view was not read from is not
    // replaced: the write fails, the changes stay pending, and the stamp moves
    // so that the next sync reads the file first.
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (file && viewIsStale(file->fileName())) {
        bumpStamp(file->fileName());
        return false;
    }
    const QByteArray data = text.toUtf8();
    if (device.write(data) != data.size())
        return false;
    if (file && file->flush())
        noteView(file);   // the file this write becomes
    return true;
}

QSettings::Format storeFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), readStore, writeStore);
    return format;
}

QString pluginText(const QString& stem)
{
    return QStringLiteral("plugins/") + Settings::getPluginFileName(stem);
}

// Size and modification time in nanoseconds; a file replaced atomically by
// another process changes at least one of them.
void fileStamp(const QString& file, qint64& size, qint64& time)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) {
        size = -1;
        time = -1;
        return;
    }
    size = qint64(st.st_size) ^ (qint64(st.st_ino) << 32);
    time = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
}

static void clearEmptyLock(const QString& file);
static void keepFolderOwner(const QString& file);

// One sync of the store, read again while the view turns out not to be of
// the file on disk (a file replaced while Qt read it, or a write refused for
// that reason).
static void syncStore(QSettings* storage, const QString& file)
{
    const QString name = QFileInfo(file).absoluteFilePath();   // Qt's name of it
    clearEmptyLock(file);
    for (int tries = 0;; ++tries) {
        storage->sync();
        keepFolderOwner(file);
        if (tries == 5 || !viewIsStale(name))
            return;
        bumpStamp(name);
    }
}

Settings* Settings::instance()
{
    // A static object, so that its destructor writes what is still pending.
    static Settings settings;
    return &settings;
}

Settings::~Settings()
{
    if (m_storage)
        syncStore(m_storage.get(), m_file);
}

void Settings::follow()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString file = paths ? paths->settingsFile()
                               : QCoreApplication::applicationDirPath() + QStringLiteral("/settings.ini");
    if (m_storage && file == m_file)
        return;
    if (m_storage)
        syncStore(m_storage.get(), m_file);
    m_file = file;
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_storage.reset(new QSettings(file, storeFormat()));
    fileStamp(m_file, m_seenSize, m_seenTime);
}

// A program running as root (procwarden) replaces the file with one of its
// own; it keeps the owner and group of its folder, so the kiosk's user still
// writes it.
static void keepFolderOwner(const QString& file)
{
    if (::geteuid() != 0)
        return;
    struct stat folder {};
    struct stat own {};
    const QByteArray path = QFile::encodeName(file);
    if (::stat(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &folder) != 0
        || ::stat(path.constData(), &own) != 0)
        return;
    if (own.st_uid != folder.st_uid || own.st_gid != folder.st_gid)
        (void)::chown(path.constData(), folder.st_uid, folder.st_gid);
}

// QLockFile flocks the lock file right after creating it, before it writes
// its owner into it; the flock goes with the owner's death.
static bool lockHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// A save killed between creating "<file>.lock" and writing its owner into
// it leaves an empty lock, which QLockFile takes for a live one for 30 s and
// so stalls the next program's save. QLockFile writes the owner right after
// creating the file, so an empty lock that stays empty for a moment and that
// nobody flocks is dead and is removed. An owner held up on a loaded machine
// before its write still flocks it: removing that lock would let two saves
// merge at once and one lose the other's keys. A lock naming its owner is
// QLockFile's, which sees a dead owner at once.
static void clearEmptyLock(const QString& file)
{
    const QString path = file + QStringLiteral(".lock");
    const int settleMs = 200;
    for (int waited = 0;; waited += 20) {
        const QFileInfo lock(path);
        if (!lock.exists() || lock.size() > 0 || lockHeld(path))
            return;
        if (waited >= settleMs || lock.lastModified().msecsTo(QDateTime::currentDateTime()) >= settleMs) {
            QFile::remove(path);
            return;
        }
        ::usleep(20 * 1000);
    }
}

void Settings::refresh()
{
    follow();
    qint64 size, time;
    fileStamp(m_file, size, time);
    if (size == m_seenSize && time == m_seenTime)
        return;
    // With edits pending this sync writes, under the same lock as save().
    syncStore(m_storage.get(), m_file);
    fileStamp(m_file, m_seenSize, m_seenTime);
}

bool Settings::haveKey(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    refresh();
    return m_storage->contains(key);
}

QVariant Settings::getStorageValue(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    refresh();
    return m_storage->value(key);
}

void Settings::setStorageValue(const QString& key, const QVariant& value)
{
    QMutexLocker lock(&m_mutex);
    follow();
    m_storage->setValue(key, value);
}

void Settings::save()
{
    QMutexLocker lock(&m_mutex);
    follow();
    // QSettings merges only the keys changed here into a fresh read of the
    // file, under "<file>.lock", and replaces the file through QSaveFile.
    syncStore(m_storage.get(), m_file);
    fileStamp(m_file, m_seenSize, m_seenTime);
}

QString Settings::readProblemLine()
{
    const QString problem = readProblem();
    return problem.isEmpty() ? QString() : problem + QStringLiteral(": the built-in defaults are used");
}

QString Settings::readProblem()
{
    QMutexLocker lock(&m_mutex);
    follow();
    const QByteArray path = QFile::encodeName(m_file);
    QString reason;
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        if (errno == ENOENT)
            return QString();   // a first start writes it
        reason = QString::fromLocal8Bit(::strerror(errno));
    } else if (S_ISDIR(st.st_mode)) {
        reason = QStringLiteral("a folder, not a file");
    } else {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return QString();
        }
        reason = QString::fromLocal8Bit(::strerror(errno));
    }
    return QStringLiteral("Settings file %1 cannot be read (%2)").arg(m_file, reason);
}

QSettings* Settings::getStorage()
{
    QMutexLocker lock(&m_mutex);
    refresh();
    return m_storage.get();
}

QString Settings::getPluginFileName(const QString& stem)
{
    return stem + QStringLiteral(".plugin.dll");
}

QString Settings::groupName(const QMetaEnum& e)
{
    const QString scope = QString::fromLatin1(e.scope());
    const int pos = scope.lastIndexOf(QLatin1String("::"));
    return pos > 0 ? scope.mid(pos + 2) : scope;
}

namespace {
template <typename G>
void addKeys(QStringList& keys, std::initializer_list<int> numbers)
{
    using Key = typename SettingDetail::Traits<G>::Key;
    for (int n : numbers) {
        const QString key = Settings::keyPath<G>(static_cast<Key>(n));
        // An enumerator the group lacks names no key.
        if (!key.endsWith(QLatin1Char('/')))
            keys << key;
    }
}
} // namespace

QStringList Settings::secretKeys()
{
    QStringList keys;
    addKeys<Setting::auth>(keys, {3, 4, 10, 12, 14, 15, 16, 17});
    addKeys<Setting::email>(keys, {4});
    addKeys<Setting::proxy>(keys, {3});
    addKeys<Setting::modemConnection>(keys, {2});
    addKeys<Setting::general>(keys, {9, 19});
    addKeys<Setting::kkm>(keys, {5, 6, 7, 8, 9});
    return keys;
}

bool Settings::isSecretKey(const QString& key)
{
    QString k = key.trimmed();
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    for (const QString& secret : secretKeys()) {
        if (k.compare(secret, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QVariant Settings::defaultValue(Setting::general::key k)
{
    using namespace Setting;
    switch (k) {
    case general::echoToConsole: return 0;
    case general::ignoreDealerLimit: return 0;
    case general::language: return QStringLiteral("default");
    case general::hideStyleChoice: return 0;
    case general::clearCommandQueue: return 0;
    case general::screenWidth: return 1280;
    case general::screenHeight: return 1024;
    case general::adminCombination: return QStringLiteral("1234");
    case general::collectorPhone: return QString();
    case general::adminPassword: return QStringLiteral("1234");
    case general::dealerAddress: return QString();
    case general::dealerInn: return QString();
    case general::dealerTpin: return QString();
    case general::dealerOffice: return QString();
    case general::dealerPerson: return QString();
    case general::supportPhone: return QString();
    case general::paySystemName: return QString();
    case general::currencyId: return 643;
    case general::dispatcherInfo: return QString();
    case general::collectorPassword: return QStringLiteral("4321");
    case general::keyboardLanguages: return QStringLiteral("EN,RU");
    case general::fieldValidationPause: return 0;
    case general::soundEnabled: return 1;
    case general::skin: return QStringLiteral("default");
    case general::favouriteProviders: return 1;
    case general::weatherCity: return QString();
    case general::printProvidersReport: return 0;
    case general::extraProviderGroups: return 0;
    case general::acceptedNominals: return QString();
    }
    return QVariant();
}

QVariant Settings::defaultValue(Setting::kkm::key k)
{
    using namespace Setting;
    switch (k) {
    case kkm::fiscalMode: return false;
    case kkm::autoZReport: return false;
    case kkm::lastZReport: return QString();
    case kkm::zReportTime: return QStringLiteral("00:00");
    case kkm::plainReceiptProviders: return QString();
    case kkm::primAccessPassword: return QString();
    case kkm::atolAccessPassword: return QString();
    case kkm::atolRegisterPassword: return QString();
    case kkm::atolReportPassword: return QString();
    case kkm::stripeOperatorPassword: return QString();
    }
    return QVariant();
}

QVariant Settings::defaultValue(Setting::devices::key k)
{
    using namespace Setting;
    switch (k) {
    case devices::searchDevices: return 1;
    case devices::validatorPort:
    case devices::coinAcceptorPort:
    case devices::dispenserPort:
    case devices::modemPort:
    case devices::watchdogPort:
    case devices::printerPort:
    case devices::scannerPort: return QString();
    case devices::printerPortSpeed: return 9600;
    case devices::probeLptPorts: return 0;
    case devices::barScannerUsed: return false;
    case devices::paperWidth: return 80;
    case devices::printPaymentBarcode: return false;
    case devices::showCursor: return false;
    case devices::noBillValidator: return false;
    case devices::devicesDebugLog: return false;
    case devices::bigCharCount: return 32;
    case devices::smallCharCount: return 48;
    case devices::dispensePackSize: return 0;
    }
    return QVariant();
}

QVariant Settings::defaultValue(Setting::plugins::key k)
{
    using namespace Setting;
    switch (k) {
    case plugins::database: return pluginText(QStringLiteral("sqlstore"));
    case plugins::httpTransport: return pluginText(QStringLiteral("httpcourier"));
    case plugins::gateHandler: return pluginText(QStringLiteral("paygate"));
    case plugins::monitoringHandler: return pluginText(QStringLiteral("monitorhandler"));
    // Printer, dispenser and scanner defaults are the devices without hardware.
    case plugins::printer: return pluginText(QStringLiteral("spooler"));
    case plugins::coinAcceptor: return QString();
    case plugins::dispenser: return pluginText(QStringLiteral("nulldisp"));
    case plugins::modem: return QString();
    case plugins::billValidator: return QString();
    case plugins::watchdog: return QString();
    case plugins::barScanner: return pluginText(QStringLiteral("testscan"));
    case plugins::splashScreen: return pluginText(QStringLiteral("circle"));
    }
    return QVariant();
}

QVariant Settings::defaultValue(Setting::auth::key k)
{
    using namespace Setting;
    switch (k) {
    case auth::privateKeyPath: return QStringLiteral("keys/private.pem");
    case auth::publicKeyPath: return QStringLiteral("keys/public.pem");
    case auth::signatureType: return 0;
    // The page the gateway has checked signatures in so far.
    case auth::signatureCodePage: return QStringLiteral("Windows-1251");
    default: return QString();
    }
}

QVariant Settings::defaultValue(Setting::uri::key k)
{
    if (k == Setting::uri::logoServer)
        return QStringLiteral("http://gate.vorny.net");
    if (k == Setting::uri::ratesServer)
        return QStringLiteral("https://www.ecb.europa.eu");
    return QString();
}

QVariant Settings::defaultValue(Setting::proxy::key k)
{
    using namespace Setting;
    switch (k) {
    case proxy::useProxy: return 0;
    case proxy::port: return 3128;
    default: return QString();
    }
}

QVariant Settings::defaultValue(Setting::modemConnection::key k)
{
    using namespace Setting;
    switch (k) {
    case modemConnection::useModem: return 0;
    default: return QString();
    }
}

QVariant Settings::defaultValue(Setting::email::key k)
{
    using namespace Setting;
    switch (k) {
    case email::port: return 25;
    default: return QString();
    }
}

QVariant Settings::defaultValue(Setting::updater::key k)
{
    using namespace Setting;
    switch (k) {
    case updater::timedUpdates: return 1;
    case updater::runLog: return 1;
    case updater::runLogAgeMonths: return 3;
    case updater::sizeLimit: return 102400;
    case updater::reportUpdateComplete: return 1;
    case updater::uploadMethod: return QStringLiteral("server");
    case updater::parserStartDate: return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    case updater::restoreByDate: return 0;
    // What the payment store and the logs need to go on writing meanwhile.
    case updater::diskReserve: return 20;
    }
    return QVariant();
}

QVariant Settings::defaultValue(Setting::version::key k)
{
    using namespace Setting;
    switch (k) {
    case version::gate: return QStringLiteral("2.5.2.0");
    default: return QStringLiteral("0.0.0.0");
    }
}

QVariant Settings::defaultValue(Setting::timeouts::key k)
{
    using namespace Setting;
    switch (k) {
    case timeouts::connectionWatch: return 60000;
    case timeouts::commandReport: return 60000;
    case timeouts::nightlyCheck: return 3600000;
    case timeouts::updatePeriod: return 60;
    case timeouts::updaterStartDelay: return 60;
    }
    return QVariant();
}

QVariant Settings::defaultValue(Setting::programms::key k)
{
    using namespace Setting;
    switch (k) {
    case programms::headIsService: return 1;
    case programms::headProgram: return QStringLiteral("Tarvik Process Manager Daemon");
    default: return QString();
    }
}

// Answers ApplicationPaths::dbPath: uri key 0 when it is set.
QString tarvikConfiguredDbPath()
{
    return Settings::instance()->getValue<Setting::uri>(Setting::uri::dbPath).toString();
}
