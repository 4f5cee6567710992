#pragma once

#include "mirrorpair.h"

#include <QString>

// The update engine's manager. For now it carries the mirror rule the
// description fetch and the downloads share.
class UpdateManager
{
public:
    // The url with the pair's one form (matched without case) replaced by the
    // other as stored: first wins when both occur; a pair with an empty side
    // changes nothing.
    static QString applyMirror(const MirrorPair& pair, const QString& url);
};
