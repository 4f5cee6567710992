#include "vrejectionerror.h"

#include <QCoreApplication>
#include <QMetaType>

namespace {

struct ErrorRow {
    VRejectionError::TypeError code;
    const char* name;
    const char* description;
};

// The names are stored in the rejection statistics: never change one.
const ErrorRow kErrors[] = {
    {VRejectionError::NoError, "NoError", QT_TRANSLATE_NOOP("VRejectionError", "No rejection")},
    {VRejectionError::Insertion, "Insertion", QT_TRANSLATE_NOOP("VRejectionError", "Insertion error")},
    {VRejectionError::Magnetic, "Magnetic", QT_TRANSLATE_NOOP("VRejectionError", "Magnetic pattern error")},
    {VRejectionError::RemainedInHead, "RemainedInHead", QT_TRANSLATE_NOOP("VRejectionError", "Bill remained in the head")},
    {VRejectionError::Multiplying, "Multiplying", QT_TRANSLATE_NOOP("VRejectionError", "Compensation (multiplying factor) error")},
    {VRejectionError::Conveying, "Conveying", QT_TRANSLATE_NOOP("VRejectionError", "Conveying error")},
    {VRejectionError::Identification, "Identification", QT_TRANSLATE_NOOP("VRejectionError", "Identification error")},
    {VRejectionError::Verification, "Verification", QT_TRANSLATE_NOOP("VRejectionError", "Verification error")},
    {VRejectionError::Optic, "Optic", QT_TRANSLATE_NOOP("VRejectionError", "Optical sensor error")},
    {VRejectionError::Inhibit, "Inhibit", QT_TRANSLATE_NOOP("VRejectionError", "Returned by inhibit")},
    {VRejectionError::Capacity, "Capacity", QT_TRANSLATE_NOOP("VRejectionError", "Capacitance error")},
    {VRejectionError::Operation, "Operation", QT_TRANSLATE_NOOP("VRejectionError", "Operation error")},
    {VRejectionError::Security, "Security", QT_TRANSLATE_NOOP("VRejectionError", "Security check failed")},
    {VRejectionError::Length, "Length", QT_TRANSLATE_NOOP("VRejectionError", "Length error")},
    {VRejectionError::Unknown, "Unknown", QT_TRANSLATE_NOOP("VRejectionError", "Unknown reason")},
};

const ErrorRow* find(int error)
{
    for (const ErrorRow& row : kErrors) {
        if (row.code == error)
            return &row;
    }
    return nullptr;
}

const ErrorRow& unknownRow()
{
    return *find(VRejectionError::Unknown);
}

// Queued billReject() connections need the type by this name in every
// process that loads the library.
void registerMetaType()
{
    qRegisterMetaType<VRejectionError::TypeError>("VRejectionError::TypeError");
}
Q_CONSTRUCTOR_FUNCTION(registerMetaType)

} // namespace

QString VRejectionError::errorDescription(int error)
{
    const ErrorRow* row = find(error);
    return QCoreApplication::translate("VRejectionError", (row ? *row : unknownRow()).description);
}

QString VRejectionError::errorName(int error)
{
    const ErrorRow* row = find(error);
    return QString::fromLatin1((row ? *row : unknownRow()).name);
}

QString VRejectionError::errorDescriptionByName(const QString& name)
{
    for (const ErrorRow& row : kErrors) {
        if (name == QLatin1String(row.name))
            return QCoreApplication::translate("VRejectionError", row.description);
    }
    return name;
}

QList<VRejectionError::TypeError> VRejectionError::allErrors()
{
    QList<TypeError> out;
    for (const ErrorRow& row : kErrors)
        out.append(row.code);
    return out;
}
