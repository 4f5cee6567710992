#include "schemaupdater/stepfromfile.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QRegularExpression& scriptPattern()
{
    static const QRegularExpression re(QStringLiteral(
        "[a-zA-Z]{1,10}_(?:[a-zA-Z]{1,2}|\\d\\.\\d\\.\\d\\.\\d)_\\d\\.\\d\\.\\d\\.\\d\\.xml"));
    return re;
}

int criticalOf(const QDomElement& e)
{
    bool ok = false;
    const int v = e.attribute(QStringLiteral("critical")).toInt(&ok);
    return ok ? v : 0;
}

QList<UpdateStep> stepsOf(const QDomElement& section)
{
    QList<UpdateStep> steps;
    const QDomNodeList list = section.elementsByTagName(QStringLiteral("step"));
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement e = list.at(i).toElement();
        steps.append(UpdateStep{e.text(), criticalOf(e)});
    }
    return steps;
}

ComplexStepSide sideOf(const QDomElement& e)
{
    ComplexStepSide side;
    side.action = e.attribute(QStringLiteral("action"));
    side.table = e.attribute(QStringLiteral("table"));
    side.db = e.attribute(QStringLiteral("db"));
    side.where = e.attribute(QStringLiteral("where"));
    for (QDomElement f = e.firstChildElement(QStringLiteral("field")); !f.isNull();
         f = f.nextSiblingElement(QStringLiteral("field")))
        side.fields.append(qMakePair(f.attribute(QStringLiteral("id")), f.text()));
    std::stable_sort(side.fields.begin(), side.fields.end(),
                     [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
                         return a.first < b.first;
                     });
    return side;
}

}

StepFromFile::StepFromFile(QObject* parent)
    : QObject(parent)
{
}

UpdateScript StepFromFile::readScript(const QString& path) const
{
    UpdateScript script;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return script;
    QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QDomDocument doc;
    if (!doc.setContent(text))
        return script;
    const QDomNodeList updates = doc.elementsByTagName(QStringLiteral("Update"));
    if (updates.size() != 1)
        return script;

    const QDomElement update = updates.at(0).toElement();
    script.valid = true;
    script.db = update.attribute(QStringLiteral("db"));
    script.from = update.attribute(QStringLiteral("from"));
    script.to = update.attribute(QStringLiteral("to"));
    script.irreversibleChange = update.attribute(QStringLiteral("irreversibleChange")).toInt();

    const QDomElement ddl = update.firstChildElement(QStringLiteral("DDL"));
    if (!ddl.isNull())
        script.ddlSteps = stepsOf(ddl);
    const QDomElement dml = update.firstChildElement(QStringLiteral("DML"));
    if (!dml.isNull()) {
        script.dmlSteps = stepsOf(dml);
        const QDomNodeList complex = dml.elementsByTagName(QStringLiteral("complexStep"));
        for (int i = 0; i < complex.size(); ++i) {
            const QDomElement e = complex.at(i).toElement();
            ComplexStep step;
            step.critical = criticalOf(e);
            const QDomElement source = e.firstChildElement();
            step.source = sideOf(source);
            step.target = sideOf(source.nextSiblingElement());
            script.complexSteps.append(step);
        }
    }
    return script;
}

bool StepFromFile::isScriptName(const QString& fileName)
{
    return scriptPattern().match(fileName).hasMatch();
}

ScriptFile StepFromFile::scriptFile(const QFileInfo& file)
{
    const QStringList parts = file.completeBaseName().split(QLatin1Char('_'));
    ScriptFile script;
    script.db = parts.value(0) + QStringLiteral(".dat");
    script.from = parts.value(1);
    if (script.from.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0)
        script.from = QStringLiteral("0.0.0.0");
    script.to = parts.value(2);
    script.path = file.absoluteFilePath();
    return script;
}

QList<ScriptFile> StepFromFile::listScripts(const QString& folder)
{
    QList<ScriptFile> scripts;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (isScriptName(entry.fileName()))
            scripts.append(scriptFile(entry));
    }
    return scripts;
}
