// The collector visit's registration and its receipt.
#include "adminhelper.h"

#include <common/applicationpaths.h>
#include <common/currencyutility.h>
#include <common/paymentstate.h>
#include <common/responsepaymentstatus.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbenc.h>
#include <dbinterfaces/abstractdbpay.h>
#include <devices/prndevice.h>
#include <paymentbase/abstractdevices.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <unistd.h>

namespace {

const QString EOL = QStringLiteral("\r\n");

QString money(double v)
{
    return CurrencyUtility::numberToStr(v, true, 'f', 2);
}

QString plainCount(double v)
{
    return CurrencyUtility::numberToStr(v, true, 'f', 0);
}

QString nominalText(const Banknote& b)
{
    return CurrencyUtility::getCurrencyString(b.nominal(), 2, b.currencyId(), false).rightJustified(8, QLatin1Char(' '));
}

QString countText(int count)
{
    return plainCount(count).rightJustified(5, QLatin1Char(' '));
}

QString dateText(const QDateTime& t)
{
    return t.toTimeSpec(Qt::LocalTime).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

template <class Group>
QString settingText(typename Group::key k)
{
    return Settings::instance()->getValue<Group>(k).toString();
}

// One pass over the template: every "%%name%%" of its own text is replaced by
// its value or, for a name the builder does not know, removed. Values are
// never scanned again, so a payment field or provider name that looks like a
// placeholder stays as it came.
QString fillTemplate(const QString& text, const QHash<QString, QString>& values)
{
    static const QRegularExpression placeholder(QStringLiteral("%%[\\w\\s._]*%%"));
    QString out;
    out.reserve(text.size() * 2);
    int from = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.midRef(from, m.capturedStart() - from);
        out += values.value(m.captured());
        from = m.capturedEnd();
    }
    out += text.midRef(from);
    return out;
}

QString entriesText(const BanknoteCountList& list)
{
    QStringList parts;
    for (const BanknoteCount& c : list)
        parts << countText(c.count()) + QStringLiteral(" x ") + nominalText(c.banknote());
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QString AdminHelper::separator()
{
    return isKKM() ? QStringLiteral(" ") : QStringLiteral("[js]");
}

void AdminHelper::banknoteTableText(const StatisticSummaryOnBanknote& summary, QString& table, QString& countText_,
                                    QString& sumText, double& insertedSum, double& dispensedSum)
{
    const QString sep = separator();
    table.clear();
    countText_.clear();
    sumText.clear();
    insertedSum = 0;
    dispensedSum = 0;
    BanknoteCountList coinsIn, coinsOut, notesIn, notesOut;
    const QList<Banknote> kinds = summary.uniqueBanknotes();
    for (const Banknote& b : kinds) {
        const int in = summary.count(1, b);
        const int out = summary.count(2, b);
        if (in == 0 && out == 0)
            continue;
        // Appended, not merged: the two lists of a kind keep the same positions.
        if (b.type() == Banknote::Coin) {
            coinsIn.append(BanknoteCount(b, in));
            coinsOut.append(BanknoteCount(b, out));
        } else if (b.type() == Banknote::Note) {
            notesIn.append(BanknoteCount(b, in));
            notesOut.append(BanknoteCount(b, out));
        }
    }
    auto block = [&](const QString& title, const BanknoteCountList& in, const BanknoteCountList& out, bool totals) {
        table += title + EOL;
        for (int i = 0; i < in.size(); ++i)
            table += nominalText(in[i].banknote()) + sep + countText(in[i].count()) + QStringLiteral(" | ") +
                     countText(out[i].count()) + EOL;
        if (totals) {
            const int currency = in.first().banknote().currencyId();
            table += tr("Count:%1%2%3Summ:%1%4%3")
                         .arg(sep,
                              plainCount(in.countBanknotes()) + QStringLiteral(" | ") + plainCount(out.countBanknotes()),
                              EOL,
                              CurrencyUtility::getCurrencyString(in.summBanknotes(), 2, currency, true) +
                                  QStringLiteral(" | ") +
                                  CurrencyUtility::getCurrencyString(out.summBanknotes(), 2, currency, true));
        }
        table += sep + EOL;
    };
    if (!coinsIn.isEmpty())
        block(tr("Coins:"), coinsIn, coinsOut, !notesIn.isEmpty());
    if (!notesIn.isEmpty())
        block(tr("Bills:"), notesIn, notesOut, !coinsIn.isEmpty());
    countText_ = plainCount(coinsIn.countBanknotes() + notesIn.countBanknotes()) + QStringLiteral(" | ") +
                 plainCount(coinsOut.countBanknotes() + notesOut.countBanknotes());
    insertedSum = coinsIn.summBanknotes() + notesIn.summBanknotes();
    dispensedSum = coinsOut.summBanknotes() + notesOut.summBanknotes();
    if (kinds.isEmpty()) {
        sumText = QStringLiteral("0 | 0");
    } else {
        const int currency = kinds.first().currencyId();
        sumText = CurrencyUtility::getCurrencyString(insertedSum, 2, currency, true) + QStringLiteral(" | ") +
                  CurrencyUtility::getCurrencyString(dispensedSum, 2, currency, true);
    }
}

QString AdminHelper::cassettesStateText(const QHash<QString, BanknoteCountList>& boxContents, int& totalCount,
                                        double& totalSum)
{
    const QString sep = separator();
    QString text;
    totalCount = 0;
    totalSum = 0;
    for (auto it = boxContents.constBegin(); it != boxContents.constEnd(); ++it) {
        if (!text.isEmpty())
            text += EOL;
        const QString lower = it.key().toLower();
        QString title;
        if (lower == QLatin1String("billvalidator")) {
            title = QStringLiteral("Bill validator");
        } else if (lower == QLatin1String("coinacceptor")) {
            title = QStringLiteral("Coin acceptor");
        } else {
            title = it.key();
            title.replace(QLatin1Char('_'), QLatin1Char(' '));
            if (!title.isEmpty())
                title[0] = title[0].toUpper();
        }
        const BanknoteCountList& notes = it.value();
        QString lines;
        for (const BanknoteCount& c : notes)
            lines += nominalText(c.banknote()) + sep + countText(c.count()) + EOL;
        text += title + EOL + lines +
                tr("Count:%1%2%3Summ:%1%4%3")
                    .arg(sep, plainCount(notes.countBanknotes()), EOL, money(notes.summBanknotes()));
        totalCount += notes.countBanknotes();
        totalSum += notes.summBanknotes();
    }
    if (text.isEmpty())
        text = tr("All cassettes is empty") + EOL;
    return text;
}

QString AdminHelper::providerReportText(const QList<ProviderStatistic>& list)
{
    if (list.isEmpty())
        return QString();
    const bool fiscal = isKKM();
    const QString indent = fiscal ? QStringLiteral("\t") : QStringLiteral("   ");
    const QString gap = QStringLiteral("   ");
    QString text = fiscal ? QString() : QStringLiteral("[fb]-");
    text += EOL + tr("Report by providers:") + EOL;
    for (const ProviderStatistic& p : list)
        text += QLatin1Char('\'') + p.name + QStringLiteral("' ") +
                (p.toBox ? QStringLiteral("(IN)") : QStringLiteral("(OUT)")) + EOL + indent +
                tr("%1 payment").arg(p.count) + QLatin1Char(':') + gap +
                CurrencyUtility::getCurrencyString(p.amount, 2, p.currencyId, false) + EOL;
    return text;
}

QString AdminHelper::serviceOperationCheckText(const ServiceOperation& service, const EncashmentStatistic& statistic,
                                               const QHash<QString, BanknoteCountList>& boxContents,
                                               bool needPrintReport)
{
    const bool fiscal = isKKM();
    const QString sep = fiscal ? QStringLiteral(" ") : QStringLiteral("[js]");
    const QString line = fiscal ? QString(22, QLatin1Char('-')) : QStringLiteral("[fs]-");
    const QString head = fiscal ? tr("Nominal     inserted | dispensed") : tr("[b]Nominal[js]inserted | dispensed[/b]");

    QString templ;
    QFile file(ApplicationPaths::getInstance()->templatesPath() +
               (fiscal ? QStringLiteral("check_serviceoperation_kkm.tmp") : QStringLiteral("check_serviceoperation.tmp")));
    if (file.open(QIODevice::ReadOnly))
        templ = QString::fromUtf8(file.readAll());

    const StatisticSummaryOnUser summary = statistic.cassetteStatistic.getSummaryStatistic();
    QString collectorTable, collectorCount, collectorSum, clientTable, clientCount, clientSum;
    double collectorIn = 0, collectorOut = 0, clientIn = 0, clientOut = 0;
    const StatisticSummaryOnBanknote collector = summary.getStatisticForUser(User::Collector);
    const StatisticSummaryOnBanknote client = summary.getStatisticForUser(User::Customer);
    banknoteTableText(collector, collectorTable, collectorCount, collectorSum, collectorIn, collectorOut);
    banknoteTableText(client, clientTable, clientCount, clientSum, clientIn, clientOut);

    const StatisticOnSession& corrected = statistic.correctedOperations;
    QString correctedTable;
    if (!corrected.isEmpty()) {
        QString table, count, sum;
        double in = 0, out = 0;
        banknoteTableText(corrected.getSummaryStatistic(), table, count, sum, in, out);
        correctedTable = tr("These notes wasn't used to insert or dispense") + EOL + head + EOL + table +
                         QStringLiteral("Total count:") + sep + count + EOL + QStringLiteral("Total summ:") + sep + sum +
                         EOL + line;
    }

    int boxCount = 0;
    double boxSum = 0;
    const QString boxes = cassettesStateText(boxContents, boxCount, boxSum);
    const StatisticOnTransactionType& payments = statistic.transactionStatistic;

    QHash<QString, QString> v;
    v.insert(QStringLiteral("%%collector_statistic%%"), collectorTable);
    v.insert(QStringLiteral("%%collector_total_count%%"), collectorCount);
    v.insert(QStringLiteral("%%collector_total_summ%%"), collectorSum);
    v.insert(QStringLiteral("%%client_statistic%%"), clientTable);
    v.insert(QStringLiteral("%%client_total_count%%"), clientCount);
    v.insert(QStringLiteral("%%client_total_summ%%"), clientSum);
    v.insert(QStringLiteral("%%not_registered_operations%%"), correctedTable);
    v.insert(QStringLiteral("%%statistic_total_count%%"),
             QStringLiteral("%1 | %2")
                 .arg(plainCount(collector.totalCount(1) + client.totalCount(1)),
                      plainCount(collector.totalCount(2) + client.totalCount(2))));
    v.insert(QStringLiteral("%%statistic_total_summ%%"),
             QStringLiteral("%1 | %2").arg(money(collectorIn + clientIn), money(collectorOut + clientOut)));
    v.insert(QStringLiteral("%%amount%%"), money(payments.inAmount() + payments.inCommission()));
    v.insert(QStringLiteral("%%commission%%"), money(payments.inCommission()));
    v.insert(QStringLiteral("%%to_pay%%"), money(payments.inAmount()));
    v.insert(QStringLiteral("%%unused_funds%%"), money(statistic.remainsSumm));
    v.insert(QStringLiteral("%%cassettes_current_state%%"), boxes);
    v.insert(QStringLiteral("%%current_total_count%%"), plainCount(boxCount));
    v.insert(QStringLiteral("%%surrent_total_summ%%"), money(boxSum));
    v.insert(QStringLiteral("%%collector%%"), service.collector.name);
    v.insert(QStringLiteral("%%paySystem%%"), settingText<Setting::general>(Setting::general::paySystemName));
    v.insert(QStringLiteral("%%pointID%%"), settingText<Setting::auth>(Setting::auth::pointId));
    v.insert(QStringLiteral("%%userID%%"), settingText<Setting::auth>(Setting::auth::userId));
    v.insert(QStringLiteral("%%address%%"), settingText<Setting::general>(Setting::general::dealerAddress));
    v.insert(QStringLiteral("%%encashmentId%%"), QString::number(service.encId));
    v.insert(QStringLiteral("%%tarvikId%%"), QString::number(service.tarvikId));
    v.insert(QStringLiteral("%%startDate%%"), dateText(service.startDate));
    v.insert(QStringLiteral("%%endDate%%"), dateText(service.endDate));
    QString text = fillTemplate(templ, v);

    if (!corrected.isEmpty()) {
        text += line + tr("Not registered operations with banknotes.") + EOL;
        for (qulonglong id : corrected.sessions()) {
            if (id == 0) {
                text += tr("Incassator operations:") + EOL;
            } else {
                const FoundPayment p = corrected.detail(id);
                QStringList fields;
                for (const auto& f : p.fields)
                    fields << f.first + QStringLiteral(": ") + f.second;
                text += tr("Payment id: %1 %6Provider: \"%2\" %6Date: \"%3\" %6Amount: %4 %6Fields: \n%5 %6")
                            .arg(p.id, p.provider, p.date, p.amount,
                                 QLatin1Char('(') + fields.join(QStringLiteral(", ")) + QLatin1Char(')'), EOL);
            }
            const BanknoteCountList stacked = corrected.statistic(id, 1);
            if (!stacked.isEmpty())
                text += QStringLiteral("stacked: ") + entriesText(stacked) + EOL;
            const BanknoteCountList dispensed = corrected.statistic(id, 2);
            if (!dispensed.isEmpty())
                text += QStringLiteral("dispensed: ") + entriesText(dispensed) + EOL;
        }
    }

    if (!statistic.notCompletedPayments.isEmpty()) {
        text += line + tr("Not complited payments:") + EOL;
        bool first = true;
        for (const PaymentTransactionAdditional& p : statistic.notCompletedPayments) {
            if (!first)
                text += EOL;
            first = false;
            QStringList fields;
            for (const Field& f : p.fields())
                fields << f.caption + QStringLiteral(": ") + f.userValue;
            const double amount = p.amount() != 0 ? p.amount() : p.banknotes().summBanknotes();
            // Every value goes in by one multi-argument fill: a "%2" inside a
            // provider name or a field stays as the customer typed it.
            text += tr("Payment (%8): %1 %7Provider: \"%2\" %7Date: %3 %7Amount: %4 %7Commission: %5 %7Fields: \n%6 %7")
                        .arg(QString::number(qulonglong(p.id())), p.providerName(),
                             p.postDate().toString(QStringLiteral("yyyy-MM-dd hh:mm")), QString::number(amount),
                             QString::number(p.commission()),
                             QStringLiteral("( ") + fields.join(QLatin1Char('\n')) + QStringLiteral(" )"), EOL,
                             p.type() == 0 ? QStringLiteral("IN") : QStringLiteral("OUT"));
            text += QStringLiteral("State: %1 %2").arg(PaymentState::getStateName(p.state()), EOL);
            const ResponsePaymentStatus status(p.responseStatus());
            if (!status.getCodeString().isEmpty())
                text += QStringLiteral("ErrorCode: %1 %2").arg(status.getCodeString(), EOL);
            if (!status.getDescrString().isEmpty())
                text += QStringLiteral("ErrorMsg: %1 %2").arg(status.getDescrString(), EOL);
        }
    }

    if (needPrintReport) {
        if (AbstractDbEnc* e = enc()) {
            qlonglong startPt = 0, endPt = 0;
            e->getEncashmentLimits(startPt, endPt, service.encId);
            text += providerReportText(e->getProviderStatisticReportList(startPt, endPt));
        }
    }
    return text;
}

PrnDevice* AdminHelper::receiptPrinter()
{
    PrnDevice* p = printer();
    if (p && (!m_printerReady || m_printerReady()))
        return p;
    log(QStringLiteral("No printer can print: the receipt is not printed"));
    emit receiptNotPrinted();
    return nullptr;
}

void AdminHelper::printReceipt(const QString& text)
{
    PrnDevice* p = receiptPrinter();
    if (!p)
        return;
    p->setAjust(0);
    p->printString(text);
    p->feed();
    p->feed();
    p->feed();
    p->cut();
    p->dispense();
}

bool AdminHelper::writeReceiptCopy(const QString& text, QString* path)
{
    const QString folder = ApplicationPaths::getInstance()->checksPath() + QStringLiteral("encashment/");
    const QString name = folder + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh-mm-ss")) +
                         QStringLiteral(".check.txt");
    if (path)
        *path = name;
    if (!QDir().mkpath(folder))
        return false;
    // What a kill left of an earlier write is never a copy: clear it away.
    QDir dir(folder);
    for (const QString& stale : dir.entryList({QStringLiteral("*.check.txt.*")}, QDir::Files | QDir::Hidden))
        dir.remove(stale);
    // Written beside and renamed over: a kill leaves the old copy or the new
    // one, never half of one.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = text.toUtf8();
    if (file.write(data) != data.size())
        return false;
    if (!file.flush() || ::fsync(file.handle()) != 0)
        return false;
    return file.commit();
}

void AdminHelper::makeServiceOperation(EncashmentStatistic statistic, bool needPrintReport, bool withZReport)
{
    log(QStringLiteral("New encashment!"));
    AbstractDbEnc* e = enc();
    if (!e) {
        log(QStringLiteral("New Encashment: no database, the visit is not registered"));
        return;
    }
    if (m_bookPending && !m_bookPending()) {
        log(QStringLiteral("New Encashment: cassette movements wait to be booked, the visit is not registered"));
        return;
    }
    ServiceOperation service;
    Encashment encashment;
    TarvikOperation report;
    if (e->writeLastEncashment(m_activeCollector.id, service, encashment, report) < 1) {
        log(QStringLiteral("New Encashment: Database insert error!"));
        return;
    }
    log(QStringLiteral("Register Service Operations: id=%1 startOpId=%2 endOpId=%3")
            .arg(service.serviceId).arg(service.startOpId).arg(service.endOpId));
    if (service.tarvikId > 0)
        log(QStringLiteral("Register Tarvik Operations: id=%1 startOpId=%2 endOpId=%3")
                .arg(report.crId).arg(report.startOpId).arg(report.endOpId));
    const QHash<QString, BanknoteCountList> boxes = e->getBanknoteBoxStateForServiceOperation(service.serviceId);
    if (service.encId > 0)
        log(QStringLiteral("Register Encashment: id=%1 startOpId=%2 endOpId=%3 startPtId=%4 endPtId=%5")
                .arg(encashment.ecId).arg(encashment.startEncNoteOpId).arg(encashment.endServiceNoteOpId)
                .arg(encashment.startPtId).arg(encashment.endPtId));
    log(QStringLiteral("Service operations: \n") + statistic.cassetteStatistic.totalToText());
    log(QStringLiteral("Encashment payments: ") + statistic.transactionStatistic.toText());
    log(QStringLiteral("Correct cassette content operations: ") + statistic.correctedOperations.toText());
    int count = 0;
    double sum = 0;
    QString state = cassettesStateText(boxes, count, sum);
    state.replace(QStringLiteral("[js]"), QStringLiteral("\t"));
    log(QStringLiteral("Cassette state after encashment: \n") + state + QStringLiteral("\n") +
        QStringLiteral("Total count: ") + QString::number(count) + QStringLiteral("\nTotal summ: ") +
        QString::number(sum, 'g', 6));
    log(QStringLiteral("New Encashment: Stored to database"));

    const QString text = serviceOperationCheckText(service, statistic, boxes, needPrintReport);
    log(QStringLiteral("New Encashment: Saving to file..."));
    QString path;
    if (!writeReceiptCopy(text, &path))
        log(QStringLiteral("New Encashment: the receipt copy could not be written to ") + path);
    log(QStringLiteral("New Encashment: Sending to print..."));
    printReceipt(text);
    PrnDevice* p = printer();
    if (p && p->isKKM() && withZReport) {
        p->zReport();
        p->printBufferizeZReport();
    }
    log(QStringLiteral("New Encashment done."));
    emit tarvikOperationCompleted(service.tarvikId);
    emit encashmentCompleted(service.encId);
}

void AdminHelper::printServiceOperationCheck(qlonglong serviceId, bool needPrintReport)
{
    emit toLog(QStringLiteral("Adminka"),
               QStringLiteral("Print receipt for encashment with number %1...").arg(serviceId));
    AbstractDbEnc* e = enc();
    if (!e)
        return;
    const ServiceOperation service = e->getServiceLimits(serviceId);
    EncashmentStatistic statistic;
    statistic.cassetteStatistic = e->getStatisticOnCassette(service.serviceId);
    if (AbstractDbPay* p = pay()) {
        for (const PaymentTransaction& t : p->getPaymentTransactonList(service.startOpId, service.endOpId))
            if (!t.onlyCheck())
                statistic.transactionStatistic.add(t.type(), t.amount(), t.commission());
        statistic.notCompletedPayments = p->getNotComplitePaymentTransactonList(service.startOpId, service.endOpId);
        statistic.remainsSumm = p->getSessionRemainsSum(service.startOpId, service.endOpId);
    }
    statistic.correctedOperations = e->getCorrectedOperationsReport(service.startOpId, service.endOpId);
    const QHash<QString, BanknoteCountList> boxes = e->getBanknoteBoxStateForServiceOperation(service.serviceId);
    const QString text = serviceOperationCheckText(service, statistic, boxes, needPrintReport);
    emit toLog(QStringLiteral("Adminka"), QStringLiteral("Sending to print..."));
    printReceipt(text);
}
