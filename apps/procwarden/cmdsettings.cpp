#include "cmdsettings.h"

#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>

#include <QDomDocument>
#include <QSettings>
#include <QStringList>

bool CmdSettings::isProtectedKey(const QString& key)
{
    static const QStringList prefixes = {QStringLiteral("programms/"), QStringLiteral("blocker/"),
                                         QStringLiteral("watchedApps/"), QStringLiteral("killApps/")};
    QString k = key.trimmed();
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    for (const QString& p : prefixes) {
        if (k.startsWith(p, Qt::CaseInsensitive) || k.compare(p.chopped(1), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString CmdSettings::maskedValue()
{
    return QStringLiteral("********");
}

bool CmdSettings::maskSecrets(QDomDocument& doc)
{
    bool masked = false;
    const QDomNodeList params = doc.elementsByTagName(QStringLiteral("param"));
    for (int i = 0; i < params.size(); ++i) {
        QDomElement e = params.at(i).toElement();
        if (!e.hasChildNodes() || !Settings::isSecretKey(e.attribute(QStringLiteral("name"))))
            continue;
        while (e.hasChildNodes())
            e.removeChild(e.firstChild());
        e.appendChild(doc.createTextNode(maskedValue()));
        masked = true;
    }
    return masked;
}

qint32 CmdSettings::doWork()
{
    CmdWrkInterface::doWork();
    if (m_stopped)
        return 0;
    return pollQueue(Command::Settings, QStringLiteral("CmdSettings"));
}

void CmdSettings::execute(Command& cmd)
{
    // A document that is not well-formed has no elements at all.
    QDomDocument doc;
    if (!doc.setContent(cmd.params))
        doc.clear();
    const QDomNodeList params = doc.elementsByTagName(QStringLiteral("param"));
    if (params.isEmpty()) {
        close(cmd, fragment(false, QStringLiteral("No tag param")), false);
        return;
    }
    QSettings* store = Settings::instance()->getStorage();
    QString report;
    QStringList keys;
    for (int i = 0; i < params.size(); ++i) {
        const QDomElement e = params.at(i).toElement();
        const QString name = e.attribute(QStringLiteral("name"));
        const QString action = e.attribute(QStringLiteral("action")).toLower();
        keys << name;
        if (name.isEmpty() || action.isEmpty()) {
            report += fragment(false, QStringLiteral("name or action attribute not found"));
        } else if (action == QLatin1String("write")) {
            if (isProtectedKey(name)) {
                report += fragment(false, QStringLiteral("Parameter %1 may not be changed remotely").arg(name));
                continue;
            }
            const QString value = e.text();
            store->setValue(name, value);
            const QString now = store->value(name, QString()).toString();
            // A secret is set but never echoed: the report is stored and sent.
            const bool secret = Settings::isSecretKey(name);
            const QString hidden = maskedValue();
            report += fragment(true, QStringLiteral("For parameter with name %1 set value %2, now %3")
                                         .arg(name, secret ? hidden : value, secret ? hidden : now));
        } else if (action == QLatin1String("read")) {
            if (Settings::isSecretKey(name)) {
                report += fragment(false, QStringLiteral("Parameter %1 may not be read remotely").arg(name));
                continue;
            }
            report += fragment(true, QStringLiteral("Value for parameter %1 is %2")
                                         .arg(name, store->value(name, QString()).toString()));
        } else {
            report += fragment(false, QStringLiteral("Unknown action in CommandSettings"));
        }
    }
    log(QStringLiteral("CmdSettings command %1, keys: %2").arg(cmd.id, keys.join(QStringLiteral(", "))));
    // The store is the secret's only home: the queue row, which database
    // copies carry off the kiosk, keeps the key with its value masked.
    if (maskSecrets(doc)) {
        cmd.params = doc.toString(-1);
        if (AbstractDbMon* mon = dbMon())
            mon->changeCommandState(cmd.id, CommandTaken, cmd.params);
    }
    // The requests stand alone: the command ends done whatever they said.
    close(cmd, report, true);
}
