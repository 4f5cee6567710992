#include "payment.h"

#include "applicationpaths.h"
#include "paymentstate.h"
#include "xmltext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QRandomGenerator>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const Payment::keyFileName = "payment.key";

namespace {

const int kKeySize = 32;

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray readKey(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray key = f.readAll();
    if (key.size() < kKeySize) {
        qWarning() << "payment key file" << path << "is damaged; payments cannot be hashed";
        return QByteArray();
    }
    return key;
}

// Creates the key file once for every program of the installation: the key is
// written to a private file of our own, then linked to the final name, which
// fails when another program was first; that program's key is used then.
QByteArray createKey(const QString& path)
{
    QByteArray key(kKeySize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), kKeySize / int(sizeof(quint32)));

    const QByteArray finalName = QFile::encodeName(path);
    const QByteArray tmpName = QFile::encodeName(
        path + QStringLiteral(".%1.%2.tmp").arg(::getpid()).arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
    const int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qWarning() << "cannot create payment key file" << path << ::strerror(errno);
        return QByteArray();
    }
    const bool written = writeAll(fd, key) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(tmpName.constData());
        qWarning() << "cannot write payment key file" << path;
        return QByteArray();
    }
    int rc = ::link(tmpName.constData(), finalName.constData());
    if (rc != 0 && (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP)) {
        // No hard links on this file system: rename, which cannot refuse an existing name.
        if (::access(finalName.constData(), F_OK) != 0)
            rc = ::rename(tmpName.constData(), finalName.constData());
    }
    ::unlink(tmpName.constData());
    if (rc != 0 && errno != EEXIST) {
        qWarning() << "cannot store payment key file" << path << ::strerror(errno);
        return QByteArray();
    }
    return readKey(path);
}

QByteArray installationKey()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    if (!paths) {
        qWarning() << "no application paths: payments cannot be hashed";
        return QByteArray();
    }
    const QString folder = paths->dbPath();
    const QString path = QDir(folder).filePath(QLatin1String(Payment::keyFileName));

    static QMutex mutex;
    static QHash<QString, QByteArray> cache;
    QMutexLocker lock(&mutex);
    const auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return it.value();

    QByteArray key;
    if (QFile::exists(path)) {
        key = readKey(path);
    } else {
        QDir().mkpath(folder);
        key = createKey(path);
    }
    if (!key.isEmpty())
        cache.insert(path, key);
    return key;
}

void appendPart(QByteArray& message, const QString& part)
{
    const QByteArray bytes = part.toUtf8();
    message += QByteArray::number(bytes.size());
    message += ':';
    message += bytes;
}

} // namespace

Payment::Payment()
    : id(0), state(PaymentState::ServerOk), amount(0.0), commission(0.0), onlyCheck(false), monitoringSent(0),
      sessionId(0)
{
}

QString Payment::makeDataText(const FieldList& fields)
{
    // Written as a DOM document prints itself with an indentation of one, so
    // rows read the same as those of older installations and searches in the
    // text find values with quotes or '>' as they were typed.
    if (fields.isEmpty())
        return QStringLiteral("<data/>\n");
    QString text = QStringLiteral("<data>\n");
    for (const Field& f : fields) {
        const QString value = f.userValue.trimmed();
        // A value of blanks was entered: it is written, empty.
        if (!f.required && f.userValue.isEmpty())
            continue;
        text += QStringLiteral(" <field name=\"") + xmlEscaped(f.name, true) + QLatin1Char('"');
        if (value.isEmpty())
            text += QStringLiteral("/>\n");
        else
            text += QLatin1Char('>') + xmlEscaped(value, false) + QStringLiteral("</field>\n");
    }
    if (text == QLatin1String("<data>\n"))
        return QStringLiteral("<data/>\n");
    return text + QStringLiteral("</data>\n");
}

QString Payment::dataText() const
{
    return data.isNull() ? makeDataText(provider.fields) : data;
}

QString Payment::computeHash() const
{
    const QByteArray key = installationKey();
    if (key.isEmpty())
        return QString();
    // Each part carries its length, so no two different payments give the same message.
    QByteArray message;
    appendPart(message, QString::number(id));
    appendPart(message, provider.id);
    appendPart(message, QString::number(amount, 'f', 2));
    appendPart(message, QString::number(commission, 'f', 2));
    appendPart(message, dataText());
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex());
}

QString Payment::fillHash()
{
    hash = computeHash();
    return hash;
}

bool Payment::verifyHash() const
{
    if (hash.isEmpty())
        return false;
    const QByteArray expected = computeHash().toLatin1();
    const QByteArray stored = hash.toLatin1();
    if (expected.isEmpty() || expected.size() != stored.size())
        return false;
    // Constant time, so the comparison tells nothing about the right hash.
    char diff = 0;
    for (int i = 0; i < expected.size(); ++i)
        diff |= expected.at(i) ^ stored.at(i);
    return diff == 0;
}
