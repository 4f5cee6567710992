#pragma once

#include "xmlcommon.h"

#include <common/command.h>

#include <QList>

// The report of finished commands and the server's list of those it took.
class XmlCommandReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlCommandReport(QObject* parent = nullptr);

    // 1 built, -1 for an empty list. The list is taken over: each report
    // text is released once written, so a large report is not held twice.
    int createXml(QString& body, QList<Command> commands);
    // 0 with one command (id and state) per "Command" of the reply, -1
    // without "CommandReportResult" below the root.
    int parseXml(const QString& answer, QList<Command>& commands);
};
