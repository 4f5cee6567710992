#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QFileInfo;

struct UpdateStep
{
    QString sql;
    int critical = 0;
};

struct ComplexStepSide
{
    QString action;
    QString table;
    QString db;
    QString where;
    QList<QPair<QString, QString>> fields; // (id, column), ascending id
};

struct ComplexStep
{
    int critical = 0;
    ComplexStepSide source;
    ComplexStepSide target;
};

struct UpdateScript
{
    QString db;
    QString from;
    QString to;
    int irreversibleChange = 0;
    QList<UpdateStep> ddlSteps;
    QList<UpdateStep> dmlSteps;
    QList<ComplexStep> complexSteps;
    bool valid = false; // the document held exactly one Update element

    int stepCount() const { return ddlSteps.size() + dmlSteps.size() + complexSteps.size(); }
};

// What the file name of a script says; it decides everything about the script.
struct ScriptFile
{
    QString db;   // "base.dat"
    QString from; // "0.0.0.0" for a creation script
    QString to;
    QString path;
};

// Reads one schema update script.
class StepFromFile : public QObject
{
    Q_OBJECT
public:
    explicit StepFromFile(QObject* parent = nullptr);

    UpdateScript readScript(const QString& path) const;

    static bool isScriptName(const QString& fileName);
    static ScriptFile scriptFile(const QFileInfo& file);
    // The scripts of a folder, in name order.
    static QList<ScriptFile> listScripts(const QString& folder);
};
