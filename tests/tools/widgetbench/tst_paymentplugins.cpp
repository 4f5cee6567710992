// Each payment plug-in as a developer tries it on the bench: loaded alone,
// outside a kiosk (no application paths, no kiosk to bind it), a tester over
// its class and each base, and every method the panel offers invoked. Each
// plug-in runs in a process of its own, so a crash names its plug-in.
#include "messagelog.h"
#include "testerprobe.h"

#include <paymentbase/paymentbase.h>

#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>

namespace {
const char* const PluginArgument = "--bench-plugin";

// The child: prints "loaded", one "invoke <class>::<signature>" a call with
// the bench's messages after it as "  message", and "done"; with prepare it
// then calls prepareToStart() itself, as a kiosk would, unbound.
int benchOnePlugin(const QString& file, bool prepare)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    MessageLog messages;
    QPluginLoader loader(file);
    QObject* root = loader.instance();
    if (!root) {
        std::printf("not loaded: %s\n", qPrintable(loader.errorString()));
        return 2;
    }
    std::printf("loaded %s\n", root->metaObject()->className());
    auto flush = [&messages] {
        for (const QString& m : messages.messages())
            std::printf("  %s\n", qPrintable(m.simplified()));
        messages.clear();
    };
    flush();
    for (const QMetaObject* mo = root->metaObject(); mo && mo != &QObject::staticMetaObject; mo = mo->superClass()) {
        Tester tester(root, mo, true);
        tester.show();
        for (const QString& signature : methodTitles(tester)) {
            std::printf("invoke %s::%s\n", mo->className(), qPrintable(signature));
            invokeFromPanel(tester, signature);
            QCoreApplication::processEvents();
            flush();
        }
    }
    // Called as a kiosk would, but before any kiosk bound it.
    PaymentBase* payment = qobject_cast<PaymentBase*>(root);
    if (prepare && payment) {
        QObject::connect(payment, &PaymentBase::logMessage, [](QString, QString text) {
            std::printf("  log: %s\n", qPrintable(text));
        });
        std::printf("prepareToStart\n");
        payment->prepareToStart();
    }
    // As a bench program does, the plug-in is left to the end of the process
    // (its library unloads after the application went).
    std::printf("done\n");
    return 0;
}
}

class TestPaymentPlugins : public QObject
{
    Q_OBJECT
private slots:
    void pluginOnTheBench_data();
    void pluginOnTheBench();
};

void TestPaymentPlugins::pluginOnTheBench_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("refusesPrepare");   // its own prepareToStart() needs the kiosk
    const QStringList refusing{"accountpay", "contractpay", "statefines"};
    for (const char* name : {"accountpay", "cardoffer", "cashout", "contractpay", "energypay", "html", "meterpay",
                             "pin", "powerbills", "quendal_cashout", "quendal_purchase", "statefines", "tokenvend"})
        QTest::newRow(name) << QString(name) << refusing.contains(QLatin1String(name));
}

void TestPaymentPlugins::pluginOnTheBench()
{
    QFETCH(QString, plugin);
    QFETCH(bool, refusesPrepare);
    const QString file = qEnvironmentVariable("TARVIK_PLUGINS") + "/payment/" + plugin + ".plugin.so";
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    // No root of a kiosk: the plug-in writes nothing, even where it works.
    QTemporaryDir work;
    QProcess p;
    p.setWorkingDirectory(work.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TARVIK_ROOT");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{PluginArgument, file};
    if (refusesPrepare)
        arguments << "prepare";
    p.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(p.waitForFinished(240000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit, qPrintable("crashed after:\n" + out.right(2000)));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(out.startsWith("loaded "), qPrintable(out.left(500)));
    QVERIFY(out.endsWith("done\n"));

    // Every call the panel made was refused with a clear word: the plug-in
    // waits for its kiosk.
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    int calls = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).startsWith("invoke "))
            continue;
        ++calls;
        const QString signature = lines.at(i).mid(lines.at(i).indexOf("::") + 2);
        // The messages of this call, up to the next line of the child's own.
        QStringList said;
        for (int j = i + 1; j < lines.size() && lines.at(j).startsWith("  "); ++j)
            said << lines.at(j);
        const QString refusal = "  Error invoke " + signature + ": ";
        QVERIFY2(std::any_of(said.begin(), said.end(),
                             [&](const QString& m) { return m.startsWith(refusal) && m.contains("is not bound"); }),
                 qPrintable(lines.at(i) + "\n" + said.join('\n')));
    }
    QVERIFY2(calls > 0, qPrintable(out));
    QVERIFY(out.contains("invoke PaymentBase::timeout()\n"));
    if (refusesPrepare)
        QVERIFY2(out.contains("  log: prepareToStart refused: no kiosk has bound the plug-in"), qPrintable(out));
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], PluginArgument) == 0)
        return benchOnePlugin(QString::fromLocal8Bit(argv[2]), argc > 3);
    TestPaymentPlugins test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paymentplugins.moc"
