#pragma once

#include <QString>

enum DescriptionState {
    dsWaiting = 1,
    dsFetching = 2,
    dsDone = 3,
    dsFailed = 4
};

// One description document of an update check.
struct DescriptionEntry
{
    QString address;
    QString name;
    QString platform;
    bool reportFailure = false;
    bool zipFirst = false;
    int attempts = 0;
    DescriptionState state = dsWaiting;
    QString error;
};
