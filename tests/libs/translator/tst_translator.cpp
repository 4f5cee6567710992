/*
 * Checks that switching the language swaps the installed catalogues and that a rescan follows
 * resources as they come and go. The two helpers look up the same source text in different
 * contexts, so the answer tells which catalogue supplied it. The late resource is unregistered
 * before each test, and the rescan test registers it by hand.
 */
#include <translator/translator.h>

#include <QtTest>

namespace {
QString first() { return QCoreApplication::translate("first", "Hello"); }
QString late() { return QCoreApplication::translate("late", "Hello"); }
}

class TestTranslator : public QObject
{
    Q_OBJECT
private slots:
    void init() { Q_CLEANUP_RESOURCE(late); }
    void switchesBetweenLanguages_data();
    void switchesBetweenLanguages();
    void rescanFindsCataloguesAddedAndDropsThoseGone();
};

void TestTranslator::switchesBetweenLanguages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("ru") << "ru" << QString::fromUtf8("Привет (first)");
    QTest::newRow("pt") << "pt" << QString::fromUtf8("Olá (first)");
    QTest::newRow("default is English") << "default" << "Hello";
    QTest::newRow("default in capitals") << "DEFAULT" << "Hello";
    QTest::newRow("en") << "en" << "Hello";
    QTest::newRow("no catalogue") << "de" << "Hello";
}

void TestTranslator::switchesBetweenLanguages()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    Translator translator;
    // Russian is loaded first, so a row that expects "Hello" also proves that the earlier
    // catalogue was taken out.
    translator.setLanguage("ru");
    translator.setLanguage(code);
    QCOMPARE(first(), text);
    if (code.toLower() == "default")
        QCOMPARE(translator.language(), QString("en"));
}

void TestTranslator::rescanFindsCataloguesAddedAndDropsThoseGone()
{
    Translator translator;
    translator.setLanguage("ru");
    // No catalogue for this context is registered yet, so the source text comes back.
    QCOMPARE(late(), QString("Hello"));
    Q_INIT_RESOURCE(late);
    // Registering the resource is not enough by itself; updateTranslate makes the translator look
    // for catalogues again.
    translator.updateTranslate();
    QCOMPARE(late(), QString::fromUtf8("Привет (late)"));
    QCOMPARE(translator.installedFiles(),
             QStringList({":/languages/first_ru.qm", ":/languages/late_ru.qm"}));
    Q_CLEANUP_RESOURCE(late);
    // Still readable before the rescan: the catalogue's data is our own copy.
    QCOMPARE(late(), QString::fromUtf8("Привет (late)"));
    translator.updateTranslate();
    QCOMPARE(late(), QString("Hello"));
    // The rescan drops only the catalogue that is gone; the other one keeps working.
    QCOMPARE(first(), QString::fromUtf8("Привет (first)"));
}

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
