// The gateway side of the two-process test: loads the database plug-in in a
// process of its own and moves every payment through in-process states, as
// the gateway service does while the kiosk works.
// Arguments: database folder, number of payments, number of rounds; with
// "add" in place of the rounds it adds that many payments instead, as a
// second kiosk-side writer.
// Exit code: the number of failed operations.

#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <common/paymentstate.h>

#include <QCoreApplication>
#include <QPluginLoader>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 100;
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    QPluginLoader loader(ApplicationPaths::getInstance()->pluginPath() + QStringLiteral("sqlstore.plugin.so"));
    QObject* root = loader.instance();
    AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(root);
    AbstractDbPay* pay = qobject_cast<AbstractDbPay*>(root);
    if (!util || !pay || util->connectDb(args.at(1)) != 1)
        return 101;
    const int payments = args.at(2).toInt();
    QTextStream err(stderr);
    int failures = 0;
    if (args.at(3) == QLatin1String("add")) {
        Provider p;
        p.id = QStringLiteral("0002");
        Field f;
        f.name = QStringLiteral("account");
        f.required = true;
        for (int i = 0; i < payments; ++i) {
            f.userValue = QString::number(i);
            p.fields = FieldList({f});
            if (pay->addPayment(p, 10 + i, 1, 1, false) == 0) {
                err << "payment " << i << " not added\n";
                ++failures;
            }
        }
        delete root;
        return failures;
    }
    const int rounds = args.at(3).toInt();
    for (int r = 1; r <= rounds; ++r) {
        for (qlonglong id = 1; id <= payments; ++id) {
            Payment due;
            pay->getPaymentsToCheck(due);
            if (due.id > 0 && !due.verifyHash()) {
                err << "due payment " << due.id << " does not verify\n";
                ++failures;
            }
            const int state = r % 2 ? PaymentState::PsChecking : PaymentState::PsPaid;
            if (pay->changePaymentState(id, state) != 0) {
                err << "state write failed for " << id << "\n";
                ++failures;
            }
        }
    }
    for (qlonglong id = 1; id <= payments; ++id) {
        PaymentTag tag;
        tag.id = quint64(id);
        tag.ptId = quint64(1000 + id);
        if (pay->changePaymentStateFromServer(tag, PaymentState::PsOk) != 0) {
            err << "answer write failed for " << id << "\n";
            ++failures;
        }
    }
    delete root;
    return failures;
}
