#pragma once

#include <curlmulti/curltransfer.h>

#include <gatecore/abstracthttpcourier.h>

#include <QElapsedTimer>

#include <memory>


enum RequestState {
    New = 0,
    Sent = 1,
    Done = 2,
    Failed = 3
};

// One queued request; the queue owns it until deleteReply.
struct PendingRequest
{
    Command command;
    qint64 id = 0;
    std::unique_ptr<CurlTransfer> transfer;   // while on its way
    QString body;
    QString url;
    QString host;               // the server it is on its way to, while Sent
    HttpMethod method = Post;
    RequestState state = New;
    quint64 order = 0;          // position in the queue
    bool deleted = false;       // taken out of the queue while a pass still holds it
    bool timedOut = false;
    QElapsedTimer sentAt;
};
