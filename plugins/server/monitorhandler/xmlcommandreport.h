#pragma once

#include "xmlcommon.h"

#include <common/command.h>

#include <QByteArray>
#include <QList>

#include <functional>

// The report of finished commands and the server's list of those it took.
class XmlCommandReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlCommandReport(QObject* parent = nullptr);

    // 1 built, -1 for an empty list. The list is taken over: each report
    // text is released once written, so a large report is not held twice.
    int createXml(QString& body, QList<Command> commands);
    // The same request from the store's bytes of each report, in the order
    // of the commands (their own report texts unused); a command beyond the
    // end of reports is written with its report text.
    int createXml(QString& body, QList<Command> commands, QList<QByteArray> reports);
    // 0 with one command (id and state) per "Command" of the reply, -1
    // without "CommandReportResult" below the root.
    int parseXml(const QString& answer, QList<Command>& commands);

private:
    // Writes the request around the commands; writeValue writes the report
    // of the command at that index into its "Value" and returns the size
    // it released.
    int build(QString& body, QList<Command>& commands, qint64 expected,
              const std::function<qint64(QXmlStreamWriter&, int)>& writeValue);
};
