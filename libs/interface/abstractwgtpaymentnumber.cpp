#include "abstractwgtpaymentnumber.h"
#include "interfaceconstants.h"
#include "paymentdatarows.h"

#include <common/applicationpaths.h>

#include <QFile>

namespace {
QString readUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The first existing file among the candidates with the suffix; "" when none.
// Only bare names count: a candidate that names another folder is skipped.
QString firstExisting(const QString& folder, const QStringList& names, const QString& suffix)
{
    for (const QString& name : names) {
        if (!Interface::isBareName(name))
            continue;
        const QString path = folder + name + suffix;
        if (QFile::exists(path))
            return path;
    }
    return QString();
}
}

AbstractWgtPaymentNumber::AbstractWgtPaymentNumber(QWidget* parent)
    : AbstractWgtPaymentText(parent)
{
}

void AbstractWgtPaymentNumber::setPaymentField(const Field& newField, QString providerId, QString providerName,
                                               qint32 stepNumber, qint32 stepCount)
{
    setProviderInfo(providerId, providerName, newField.name);
    AbstractWgtPaymentText::setPaymentField(newField, stepNumber, stepCount);
}

void AbstractWgtPaymentNumber::setProviderInfo(QString providerId, QString providerName, QString fieldName)
{
    const QString trimmed = providerId.trimmed();
    const QStringList candidates = {trimmed + "_" + fieldName, providerId + "_" + fieldName,
                                    trimmed + fieldName, providerId + fieldName, trimmed, providerId};
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString helpFolder = paths ? paths->payHelpPath() : QString();

    if (paths) {
        const QString html = readUtf8(firstExisting(helpFolder, candidates, QStringLiteral(".html")));
        if (!html.isEmpty()) {
            setHtmlInfo(html);
            return;
        }
    }

    QString logo;
    if (!providerId.isEmpty())
        logo = Interface::providerLogoPath(providerId);
    const QString text = paths ? readUtf8(firstExisting(helpFolder, candidates, QStringLiteral(".txt")))
                               : QString();
    setTextInfo(providerId.isEmpty() ? providerName : Interface::htmlName(providerName), logo, text);
}

bool AbstractWgtPaymentNumber::isAdminNumber(QString number)
{
    // A collector without a phone would otherwise match every fresh, empty
    // entry and show the service zone to every customer.
    return !number.isEmpty() && m_adminNumbers.contains(number);
}

void AbstractWgtPaymentNumber::checkAdminNumber()
{
    if (m_adminNumbers.isEmpty())
        return;
    const QString candidate = Field::validateMask(qtMask, getFieldText(), maskFlag, false);
    if (isAdminNumber(candidate)) {
        showAdminButton(true);
        m_adminNumber = candidate;
    } else {
        showAdminButton(false);
        m_adminNumber.clear();
    }
}

void AbstractWgtPaymentNumber::onFieldChanged()
{
    checkAdminNumber();
    AbstractWgtPaymentText::onFieldChanged();
}

void AbstractWgtPaymentNumber::setAdminNumber(QStringList numbers)
{
    m_adminNumbers = numbers;
}

void AbstractWgtPaymentNumber::onAdminButtonClick()
{
    emit needGoToAdmin(m_adminNumber);
}
