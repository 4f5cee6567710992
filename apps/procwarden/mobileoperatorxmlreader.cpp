#include "mobileoperatorxmlreader.h"

#include <QDomDocument>
#include <QFile>

MobileOperatorXmlReader::MobileOperatorXmlReader(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
}

bool MobileOperatorXmlReader::load()
{
    m_root = QDomElement();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    if (!doc.setContent(&file))
        return false;
    file.close();
    m_root = doc.documentElement();
    return m_root.tagName() == QLatin1String("operators");
}

template <typename Match>
QSharedPointer<MobileOperator> MobileOperatorXmlReader::find(Match match)
{
    if (!load())
        return {};
    for (QDomElement e = m_root.firstChildElement(QStringLiteral("operator")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("operator"))) {
        bool ok = false;
        int id = e.attribute(QStringLiteral("id")).toInt(&ok, 10);
        if (!ok)
            id = 0;
        const QString name = e.attribute(QStringLiteral("name"));
        if (!match(id, name))
            continue;
        QSharedPointer<MobileOperator> op(new MobileOperator);
        op->id = id;
        op->name = name;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString tag = c.tagName();
            const QString text = c.text();
            if (tag == QLatin1String("description"))
                op->description = text;
            else if (tag == QLatin1String("apn"))
                op->apn = text;
            else if (tag == QLatin1String("phone"))
                op->phone = text;
            else if (tag == QLatin1String("user"))
                op->user = text;
            else if (tag == QLatin1String("password"))
                op->password = text;
            else if (tag == QLatin1String("balance"))
                op->balance = text;
        }
        return op;
    }
    return {};
}

QSharedPointer<MobileOperator> MobileOperatorXmlReader::findById(int id)
{
    return find([id](int candidate, const QString&) { return candidate == id; });
}

QSharedPointer<MobileOperator> MobileOperatorXmlReader::findByName(const QString& name)
{
    return find([&name](int, const QString& candidate) {
        return candidate.compare(name, Qt::CaseInsensitive) == 0;
    });
}
