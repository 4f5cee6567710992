// A payment's receipt printed again: the copy saved with the payment, else
// one built from the receipt template.

#include "adminhelper.h"

#include <common/applicationpaths.h>
#include <common/payment.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/prndevice.h>
#include <paymentbase/paymentbase.h>
#include <paymentbase/paymentbaseconstants.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const int ReprintFeeds = 3;

QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    return in.readAll();
}

// The copy of the payment's receipt saved when it was paid: in the month
// folder of the local date of its post time, or of the next month for a
// copy saved just after midnight on the first.
QString savedCopy(const Payment& payment)
{
    if (!payment.postDate.isValid())
        return QString();
    const QDate local = payment.postDate.toLocalTime().date();
    const QString root = ApplicationPaths::getInstance()->checksPath() + QLatin1String(PaymentBaseConstants::ChecksSubFolder);
    const QStringList pattern = {QStringLiteral("*(%1).check.txt").arg(payment.id)};
    for (const QDate& month : {local, local.addMonths(1)}) {
        const QDir folder(root + month.toString(QLatin1String(PaymentBaseConstants::MonthFolderFormat)));
        if (!folder.exists())
            continue;
        const QStringList files = folder.entryList(pattern, QDir::Files, QDir::Unsorted);
        if (!files.isEmpty())
            return readUtf8(folder.filePath(files.first()));
    }
    return QString();
}

}  // namespace

void AdminHelper::printPaymentCheck(qlonglong ptId)
{
    PrnDevice* p = receiptPrinter();
    if (!p)
        return;
    Payment payment;
    payment.id = 0;
    if (AbstractDbPay* db = pay())
        db->getPaymentTransaction(payment, qulonglong(ptId), false);
    // The file names carry the id asked for; an unknown id finds none.
    if (payment.id != ptId)
        payment.postDate = QDateTime();

    QString receipt = savedCopy(payment);
    if (receipt.isEmpty())
        receipt = paymentCheckText(payment);
    p->printString(receipt);
    if (p->isKKM())
        return;
    for (int i = 0; i < ReprintFeeds; ++i)
        p->feed();
    p->cut();
    p->dispense();
}

QString AdminHelper::paymentCheckText(const Payment& payment)
{
    log(QStringLiteral("Generate payment receipt..."));
    PrnDevice* p = printer();
    const bool fiscal = p && p->isKKM();
    const QString suffix = fiscal ? QStringLiteral("_kkm") : QString();
    const QString separator = fiscal ? QStringLiteral(": ") : QStringLiteral(": [jb]");

    // Only a bare provider id names a file of its own.
    static const QRegularExpression bareId(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString templates = ApplicationPaths::getInstance()->templatesPath();
    const Provider& provider = payment.provider;
    QString path = templates + provider.id + QStringLiteral("_check_payment") + suffix + QStringLiteral(".tmp");
    if (!bareId.match(provider.id).hasMatch() || !QFile::exists(path))
        path = templates + QStringLiteral("check_payment") + suffix + QStringLiteral(".tmp");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    const QString receiptTemplate = in.readAll();
    log(QStringLiteral("Prepare bill..."));

    QString fields;
    for (const Field& f : provider.fields) {
        fields += (f.caption.isEmpty() ? f.name : f.caption) + separator;
        if (f.type == QLatin1String("list")) {
            for (const VarValue& variant : f.values)
                if (variant.key == f.userValue)
                    fields += variant.value + QStringLiteral("\r\n");
        } else {
            fields += f.userValue + QStringLiteral("\r\n");
        }
    }

    Settings* s = Settings::instance();
    auto general = [s](Setting::general::key k) { return s->getValue<Setting::general>(k).toString(); };
    auto auth = [s](Setting::auth::key k) { return s->getValue<Setting::auth>(k).toString(); };
    QMap<QString, QString> values;
    values[QStringLiteral("providerName")] = provider.name.isEmpty() ? provider.id : provider.name;
    values[QStringLiteral("fieldList")] = fields;
    values[QStringLiteral("amount")] = QString::number(payment.amount + payment.commission, 'f', 2);
    values[QStringLiteral("commission")] = QString::number(payment.commission, 'f', 2);
    values[QStringLiteral("toPay")] = QString::number(payment.amount, 'g', 6);
    values[QStringLiteral("pointID")] = auth(Setting::auth::pointId);
    values[QStringLiteral("userID")] = auth(Setting::auth::userId);
    values[QStringLiteral("transactionID")] = QString::number(qulonglong(payment.id));
    values[QStringLiteral("sessionID")] = QString();
    values[QStringLiteral("dateTime")] = payment.postDate.toLocalTime().toString(Qt::TextDate);
    values[QStringLiteral("paySystem")] = general(Setting::general::paySystemName);
    values[QStringLiteral("person")] = general(Setting::general::dealerPerson);
    values[QStringLiteral("INN")] = general(Setting::general::dealerInn);
    values[QStringLiteral("tpin")] = general(Setting::general::dealerTpin);
    values[QStringLiteral("officeAddress")] = general(Setting::general::dealerOffice);
    values[QStringLiteral("address")] = general(Setting::general::dealerAddress);
    values[QStringLiteral("phone")] = general(Setting::general::supportPhone);
    // One pass: a value is never searched for placeholders again.
    return PaymentBase::fillTemplate(receiptTemplate, values, true);
}
