/*
 * Decides from a provider's tags whether a check or a wait for the final state is due; both
 * questions go through hasTag().
 */
#include "provider.h"

const char* const Provider::checkFlag = "check";
const char* const Provider::waitForFinalFlag = "wait_for_final";

Provider::Provider()
    : active(false), currencyId(0), minAmount(0.0), maxAmount(0.0)
{
}

bool Provider::hasTag(const QString& schema, const QString& flag) const
{
    for (const ProviderTag& t : tags) {
        if (t.flag.compare(flag, Qt::CaseInsensitive) != 0)
            continue;
        // For scheme "a", a tag with scheme "A" or an empty one matches, while a tag for "b" lets
        // the search go on.
        if (schema.isEmpty() || t.paySchema.isEmpty() || t.paySchema.compare(schema, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Provider::isCheck(const QString& schema) const
{
    return hasTag(schema, QLatin1String(checkFlag));
}

bool Provider::isWaitForFinal(const QString& schema) const
{
    return hasTag(schema, QLatin1String(waitForFinalFlag));
}
