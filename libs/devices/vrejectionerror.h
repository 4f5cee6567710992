#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Reasons of a rejected note, passed with billReject(). The names are stored
// in the rejection statistics table: they are a file format, never change one.
// Q_ENUM registers the meta type "VRejectionError::TypeError" that queued
// billReject() connections need.
class VRejectionError
{
    Q_GADGET

public:
    enum TypeError {
        NoError = 0,       // used in state reports that carry no rejection
        Insertion = 1,
        Magnetic = 2,
        RemainedInHead = 3,
        Multiplying = 4,
        Conveying = 5,
        Identification = 6,
        Verification = 7,
        Optic = 8,
        Inhibit = 9,
        Capacity = 10,
        Operation = 11,
        Security = 12,
        Length = 13,
        Unknown = 18       // a reason the device does not name
    };
    Q_ENUM(TypeError)

    static QString errorDescription(int error);
    // The stored name; "Unknown" for a code not in the list.
    static QString errorName(int error);
    // The description of a stored name; the name itself when it is not one.
    static QString errorDescriptionByName(const QString& name);
    static QList<TypeError> allErrors();
};
