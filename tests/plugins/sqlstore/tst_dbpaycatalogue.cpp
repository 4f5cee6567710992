/*
 * Runs QtTest cases against a pay database plugin, reached through the AbstractDbPay interface of
 * the fixture's root object. A case usually fills tables with an update call, reads them back
 * through the interface, and uses raw SQL on static.dat where it needs stored numbering, row
 * counts or a forced failure. Most failures are forced by a trigger that aborts one chosen insert
 * or by a duplicate id, after which the previous rows must still be there. Log messages are part
 * of what is checked, so several cases empty the fixture's log just before the call they judge.
 * Fixture and interface pointer are made anew for each case.
 */
#include "tst_dbpayfixture.h"

#include <dbinterfaces/abstractdbpay.h>

#include <QtTest>

#include <limits>

// The provider catalogue of static.dat: replaced table by table by the
// gateway service, read back by the kiosk.
class TestDbPayCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each test function, and for each data row of a
    // data-driven one, so every run gets a fixture of its own and no case may count on rows left
    // by another.
    void init();
    void cleanup();

    // QtTest runs every slot from here on as a test, except those ending in _data, which supply
    // the rows for the test of the same name.
    void providerReadsBackWhatWasStored();
    void numberingOverTheCall();
    void providerWithoutNameHasNoFields();
    void emptyUpdateEmptiesProviderTables();
    void updateKeepsOtherTables();
    void failedProviderUpdateKeepsOldCatalogue();
    void failedCommissionUpdateKeepsOldCommissions();
    void badCommissionRefusedAlone_data();
    void badCommissionRefusedAlone();
    void failedRateUpdateKeepsOldRates();
    void groupsAndRelations();
    void failedGroupUpdateKeepsOldGroups();
    void failedGroupLogoStillSucceeds();
    void disableProviders();
    void providerListForms();
    void providersByScheme();
    void singleValueReads();
    void groupContent();
    void groupList_data();
    void groupList();
    void groupListSortsByName();
    void favouritesByPriority();
    void favouritesInCollectorsOrder();

private:
    // The defaults give a provider that getProviderList lists: active, with one pay scheme and one
    // group. A case that needs a provider left out has to take one of these away.
    Provider provider(const QString& id, const QString& name, const QStringList& schemes = {"default"},
                      const QList<qint64>& groups = {1}, bool active = true) const;
    Group group(qint64 id, const QString& name, const QList<qint64>& parents) const;
    int count(const QString& table, const QString& file = QStringLiteral("static.dat"));
    QStringList providerIds(const QList<Provider>& list) const;

    // Owned by this class: created in init and deleted in cleanup.
    SqlStoreFixture* f = nullptr;
    // The fixture's root object cast to the interface. It is not deleted here, and it is valid
    // only between init and cleanup.
    AbstractDbPay* pay = nullptr;
};

// The order matters: the databases are prepared before the plugin is loaded and connected, and the
// root is cast after that. The log is emptied last so that messages from start-up cannot satisfy a
// later check.
void TestDbPayCatalogue::init()
{
    f = new SqlStoreFixture;
    QVERIFY(preparePayDatabases(*f));
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    pay = qobject_cast<AbstractDbPay*>(f->root());
    QVERIFY(pay);
    f->logs.clear();
}

void TestDbPayCatalogue::cleanup()
{
    delete f;
    f = nullptr;
}

// Fills only what the listings and reads need. Tags, fields and logo stay empty, so a case adds
// them to the returned copy before storing it.
Provider TestDbPayCatalogue::provider(const QString& id, const QString& name, const QStringList& schemes,
                                      const QList<qint64>& groups, bool active) const
{
    Provider p;
    p.id = id;
    p.name = name;
    p.active = active;
    p.currencyId = 643;
    p.minAmount = 10;
    p.maxAmount = 15000;
    p.paySchemes = schemes;
    p.groupIds = groups;
    return p;
}

// A parent id of 0 stands for the top level. An empty list stores no relation at all, which is a
// different case from {0}.
Group TestDbPayCatalogue::group(qint64 id, const QString& name, const QList<qint64>& parents) const
{
    Group g;
    g.id = id;
    g.name = name;
    g.parentIds = parents;
    return g;
}

// The table name is pasted into the statement, since SQL cannot bind a name, so pass only literal
// table names.
int TestDbPayCatalogue::count(const QString& table, const QString& file)
{
    return f->scalar(file, QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toInt();
}

// Keeps the order of the list, so comparing the result checks sorting as well as membership.
QStringList TestDbPayCatalogue::providerIds(const QList<Provider>& list) const
{
    QStringList ids;
    for (const Provider& p : list)
        ids << p.id;
    return ids;
}

// One provider with every part filled goes through updateProvider and getProvider. The two raw
// inserts in between add choices that the update itself would not write.
void TestDbPayCatalogue::providerReadsBackWhatWasStored()
{
    Provider p = provider("1234", QString::fromUtf8("Мобильная связь"), {"mobile", "default"}, {7, 3});
    // One tag has an empty first part, to show that such a tag is stored and read back like the
    // others.
    p.tags << ProviderTag("mobile", "check") << ProviderTag("", "wait_for_final");
    p.logoUrl = "http://logos/1234.png";
    p.logoHash = "abc";
    Field account;
    account.name = "account";
    account.caption = QString::fromUtf8("Номер телефона");
    account.required = true;
    account.number = true;
    account.order = 2;
    account.regexp = "^9\\d{9}$";
    account.type = "text";
    account.minLength = 10;
    account.maxLength = 10;
    account.mask = "(999) 999-99-99;0;_";
    account.soundFileName = "phone.mp3";
    account.defaultValue = "9";
    Field plan;
    plan.name = "Plan";
    plan.caption = "Plan";
    plan.type = "list";
    // Plan has order 1 and account order 2, yet account is stored first and expected first below:
    // fields come back in stored order, and order is only a value they carry.
    plan.order = 1;
    plan.values << VarValue("1", "Basic") << VarValue("2", "Extra");
    p.fields << account << plan;
    QCOMPARE(pay->updateProvider({p}), 0);
    QVERIFY(f->logged("All truncated"));
    QVERIFY(f->logged("providerLogosSQL"));
    // A choice named like its field in another case still belongs to it.
    QVERIFY(f->exec("static.dat", "INSERT INTO payFieldVariant (pf_id, provider_id, [key], [value]) "
                                  "VALUES ('plan', '1234', '3', 'Family')"));
    // This choice names a field the provider does not have. It must neither create a third field
    // nor turn up among the values of Plan.
    QVERIFY(f->exec("static.dat", "INSERT INTO payFieldVariant (pf_id, provider_id, [key], [value]) "
                                  "VALUES ('nofield', '1234', '1', 'x')"));

    const Provider back = pay->getProvider("1234");
    QCOMPARE(back.id, p.id);
    QCOMPARE(back.name, p.name);
    QVERIFY(back.active);
    QCOMPARE(back.currencyId, qint64(643));
    QCOMPARE(back.minAmount, 10.0);
    QCOMPARE(back.maxAmount, 15000.0);
    QCOMPARE(back.paySchemes, QStringList({"mobile", "default"}));
    // getProvider returns one group even though 7 and 3 were stored. The listings return both, as
    // providerListForms shows.
    QCOMPARE(back.groupIds, QList<qint64>({3}));
    QCOMPARE(back.tags, p.tags);
    QCOMPARE(back.fields.size(), 2);
    const Field& a = back.fields.at(0);
    QCOMPARE(a.name, account.name);
    QCOMPARE(a.caption, account.caption);
    QVERIFY(a.required && a.number);
    QCOMPARE(a.order, 2);
    QCOMPARE(a.regexp, account.regexp);
    QCOMPARE(a.minLength, 10);
    QCOMPARE(a.maxLength, 10);
    QCOMPARE(a.mask, account.mask);
    QCOMPARE(a.soundFileName, account.soundFileName);
    QCOMPARE(a.defaultValue, account.defaultValue);
    // The third value is the row inserted under 'plan': it joined the field 'Plan', which shows
    // that the match ignores case.
    QCOMPARE(back.fields.at(1).values,
             QList<VarValue>({VarValue("1", "Basic"), VarValue("2", "Extra"), VarValue("3", "Family")}));
    QVERIFY(pay->isProviderActive("1234"));
    QVERIFY(!pay->isProviderActive("9999"));

    const QList<LogoUrl> logos = pay->getLogoUrls();
    QCOMPARE(logos.size(), 1);
    QCOMPARE(logos.first().id, QStringLiteral("1234"));
    QVERIFY(!logos.first().isGroup);
    QCOMPARE(logos.first().url, p.logoUrl);

    // An unknown id is answered with an empty Provider and a log entry, so callers tell the cases
    // apart by the empty id.
    QVERIFY(pay->getProvider("9999").id.isEmpty());
    QVERIFY(f->logged("queryProv: "));
}

// An empty name affects only the fields: the one passed in is not read back, while schemes, groups
// and tags are.
void TestDbPayCatalogue::providerWithoutNameHasNoFields()
{
    Provider p = provider("0001", "", {"mobile"}, {4});
    p.tags << ProviderTag("mobile", "check");
    Field fl;
    fl.name = "account";
    fl.caption = "Account";
    fl.type = "text";
    p.fields << fl;
    QCOMPARE(pay->updateProvider({p}), 0);
    const Provider back = pay->getProvider("0001");
    QCOMPARE(back.id, QStringLiteral("0001"));
    QCOMPARE(back.paySchemes, QStringList({"mobile"}));
    QCOMPARE(back.groupIds, QList<qint64>({4}));
    QCOMPARE(back.tags, p.tags);
    QVERIFY(back.fields.isEmpty());
}

// Row ids run on through the whole call, while tab_order starts again at 0 for each provider. Two
// schemes and then three give ids 1 to 5 with tab_order 0, 1, 0, 1, 2. Tag ids run on in the same
// way.
void TestDbPayCatalogue::numberingOverTheCall()
{
    Provider a = provider("0001", "A", {"s1", "s2"});
    Provider b = provider("0002", "B", {"s1", "s2", "s3"});
    a.tags << ProviderTag("s1", "check");
    b.tags << ProviderTag("s2", "check");
    QCOMPARE(pay->updateProvider({a, b}), 0);
    const auto rows = f->rows("static.dat", "SELECT pps_id, provider_id, tab_order FROM providerPaySchemas "
                                            "ORDER BY pps_id");
    QCOMPARE(rows.size(), 5);
    const QList<int> order = {0, 1, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rows[i][0].toInt(), i + 1);
        QCOMPARE(rows[i][2].toInt(), order[i]);
    }
    QCOMPARE(f->scalar("static.dat", "SELECT group_concat(pt_id) FROM providerTags").toString(),
             QStringLiteral("1,2"));
    // Logos without url and hash are stored as NULL and never offered.
    QCOMPARE(f->scalar("static.dat", "SELECT count(*) FROM logos WHERE url IS NULL AND hash IS NULL").toInt(), 2);
    QVERIFY(pay->getLogoUrls().isEmpty());
}

// An empty list is a valid update that clears the catalogue, not a call without effect. The
// provider first gets a field, a choice, a scheme, a group and a tag, so each table checked had
// something to lose.
void TestDbPayCatalogue::emptyUpdateEmptiesProviderTables()
{
    Provider p = provider("0001", "A");
    Field fl;
    fl.name = "x";
    fl.caption = "X";
    fl.type = "list";
    fl.values << VarValue("1", "one");
    p.fields << fl;
    p.tags << ProviderTag("default", "check");
    QCOMPARE(pay->updateProvider({p}), 0);
    QCOMPARE(pay->updateProvider({}), 0);
    for (const char* t : {"provider", "payField", "payFieldVariant", "providerPaySchemas", "providerTags", "prvGrp"})
        QCOMPARE(count(t), 0);
    // The logos table is shared with groups, so only the rows that belong to providers are
    // counted.
    QCOMPARE(f->scalar("static.dat", "SELECT count(*) FROM logos WHERE providerId IS NOT NULL").toInt(), 0);
    QCOMPARE(pay->getActiveProviderCount(), 0);
}

// The other tables are filled first, then the providers are replaced twice. The second update
// drops 0001 from the catalogue, yet its commission, rate and favourite row stay.
void TestDbPayCatalogue::updateKeepsOtherTables()
{
    QCOMPARE(pay->updateCommission({Commission("0001", 1, 2, 3)}), 0);
    ChangeRate r;
    r.providerId = "0001";
    QCOMPARE(pay->updateChangeRate({r}), 0);
    pay->setFavoriteProvider({"0001"});
    QCOMPARE(pay->updateGroup({group(1, "G", {0})}), 0);
    QCOMPARE(pay->updateProvider({provider("0001", "A")}), 0);
    QCOMPARE(pay->updateProvider({provider("0002", "B")}), 0);
    QCOMPARE(count("commission"), 1);
    QCOMPARE(count("changeRate"), 1);
    QCOMPARE(count("favProvider"), 1);
    QCOMPARE(count("providerGroup"), 1);
    // The group has no logo address and still owns a logos row. A provider update must clear its
    // own rows in that table and leave this one.
    QCOMPARE(f->scalar("static.dat", "SELECT count(*) FROM logos WHERE groupId IS NOT NULL").toInt(), 1);
    QCOMPARE(providerIds(pay->getProviderList("", "")), QStringList({"0002"}));
}

void TestDbPayCatalogue::failedProviderUpdateKeepsOldCatalogue()
{
    Provider old = provider("0001", "Old");
    Field fl;
    fl.name = "account";
    fl.caption = "Account";
    fl.type = "text";
    old.fields << fl;
    QCOMPARE(pay->updateProvider({old}), 0);
    // The trigger aborts only the insert of a field called 'bad', so the update fails partway, at
    // its fields, and not at the first statement.
    QVERIFY(f->exec("static.dat", "CREATE TRIGGER refuse BEFORE INSERT ON payField WHEN NEW.pf_id = 'bad' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Provider next = provider("0002", "New");
    fl.name = "bad";
    next.fields << fl;
    f->logs.clear();
    QCOMPARE(pay->updateProvider({next}), -1);
    QVERIFY(f->loggedStartingWith("fieldSQL error: "));
    // The kiosk keeps selling from the catalogue it had.
    QCOMPARE(pay->getActiveProviderCount(), 1);
    // The field count shows that the old provider came back whole and not just as a row in the
    // provider table.
    QCOMPARE(pay->getProvider("0001").fields.size(), 1);
    QVERIFY(pay->getProvider("0002").id.isEmpty());
}

// Two commissions for one provider in the same call make the whole update fail with -1. The first
// of the pair is not kept either: the list still holds exactly the row from before.
void TestDbPayCatalogue::failedCommissionUpdateKeepsOldCommissions()
{
    QCOMPARE(pay->updateCommission({Commission("0001", 1, 2, 3)}), 0);
    QCOMPARE(pay->updateCommission({Commission("0002", 1, 2, 3), Commission("0002", 4, 5, 6)}), -1);
    QCOMPARE(pay->getCommissionList(), QList<Commission>({Commission("0001", 1, 2, 3)}));
    QCOMPARE(pay->getCommission("0001"), Commission("0001", 1, 2, 3));
}

void TestDbPayCatalogue::badCommissionRefusedAlone_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The numbers of a Commission are, in order, minimum, percent and fix. Each row spoils one of
    // them with a value that is not finite or is below zero.
    QTest::addColumn<Commission>("bad");
    QTest::newRow("percent NaN") << Commission("0002", 1, nan, 3);
    QTest::newRow("fix infinite") << Commission("0002", 1, 2, inf);
    QTest::newRow("minimum minus infinite") << Commission("0002", -inf, 2, 3);
    QTest::newRow("negative minimum") << Commission("0002", -1, 2, 3);
    QTest::newRow("negative percent") << Commission("0002", 1, -0.5, 3);
    QTest::newRow("negative fix") << Commission("0002", 1, 2, -3);
}

// A bad value costs only its own row and the call still returns 0, unlike a duplicate provider,
// which fails the whole update.
void TestDbPayCatalogue::badCommissionRefusedAlone()
{
    QFETCH(Commission, bad);
    QCOMPARE(pay->updateProvider({provider("0001", "A"), provider("0002", "B"), provider("0003", "C")}), 0);
    QCOMPARE(pay->updateCommission({Commission("0001", 1, 2, 3), Commission("0002", 1, 2, 3)}), 0);
    f->logs.clear();
    // Zeros are accepted in each of the three places. The refused row does not fall back on the
    // commission 0002 had before: the update replaces the set, so 0002 ends up with none.
    QCOMPARE(pay->updateCommission({Commission("0001", 0, 1.5, 0), bad, Commission("0003", 2, 0, 4)}), 0);
    QVERIFY(f->loggedStartingWith("updateCommission: commission of provider 0002 refused"));
    QCOMPARE(pay->getCommissionList(), QList<Commission>({Commission("0001", 0, 1.5, 0), Commission("0003", 2, 0, 4)}));
    // The others stay payable; the refused one is a provider without a commission.
    QVERIFY(pay->disableProviders());
    QCOMPARE(providerIds(pay->getProviderList("", "")), QStringList({"0001", "0003"}));
    // An update of refused rows only keeps the commissions there are.
    QCOMPARE(pay->updateCommission({bad}), -1);
    QCOMPARE(pay->getCommissionList().size(), 2);
}

void TestDbPayCatalogue::failedRateUpdateKeepsOldRates()
{
    ChangeRate a;
    a.providerId = "0001";
    a.currencyId = 643;
    a.prCurrencyId = 840;
    a.prValue = 92.5;
    a.drCurrencyId = 978;
    a.drValue = 99.25;
    QCOMPARE(pay->updateChangeRate({a}), 0);
    QVERIFY(f->exec("static.dat", "CREATE TRIGGER refuse BEFORE INSERT ON changeRate WHEN NEW.provider_id = 'bad' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ChangeRate b = a;
    b.providerId = "0002";
    ChangeRate bad = a;
    bad.providerId = "bad";
    // Ordinary rows come before the one the trigger refuses, so a partly written update would show
    // up as a different count or row below.
    QCOMPARE(pay->updateChangeRate({b, b, bad}), -1);
    QCOMPARE(count("changeRate"), 1);
    const auto row = f->rows("static.dat", "SELECT provider_id, currency_id, pr_currency_id, pr_value, "
                                           "dr_currency_id, dr_value FROM changeRate");
    QCOMPARE(row[0], QVariantList({"0001", 643, 840, 92.5, 978, 99.25}));
    // The rate returned is the pr pair, 840 at 92.5, and not the dr pair, 978 at 99.25.
    const ProviderRate rate = pay->getRateById("0001");
    QCOMPARE(rate.currencyId, qint64(840));
    QCOMPARE(rate.value, 92.5);
}

// Relation ids run on over the call, one for each parent of each group: 5 has one, 6 has two and 7
// has one, which makes four rows. Group 6 therefore takes ids 2 and 3.
void TestDbPayCatalogue::groupsAndRelations()
{
    Group a = group(5, "A", {0});
    a.logoUrl = "http://logos/g5.png";
    a.logoHash = "h5";
    QCOMPARE(pay->updateGroup({a, group(6, "B", {0, 5}), group(7, "C", {6})}), 0);
    const auto rel = f->rows("static.dat", "SELECT grouprel_id, group_id, parent_gr_id FROM grouprel "
                                           "ORDER BY grouprel_id");
    QCOMPARE(rel.size(), 4);
    QCOMPARE(rel[1], QVariantList({2, 6, 0}));
    QCOMPARE(rel[2], QVariantList({3, 6, 5}));
    QCOMPARE(rel[3], QVariantList({4, 7, 6}));
    QCOMPARE(pay->getGroupName(6), QStringLiteral("B"));
    // An unknown group gives an empty name.
    QCOMPARE(pay->getGroupName(99), QString());
    const QList<LogoUrl> logos = pay->getLogoUrls();
    QCOMPARE(logos.size(), 1);
    QCOMPARE(logos.first().id, QStringLiteral("5"));
    QVERIFY(logos.first().isGroup);

    f->logs.clear();
    // A group without parents leaves nothing to insert into grouprel. That is logged and is not an
    // error, and the old relations are cleared all the same.
    QCOMPARE(pay->updateGroup({group(8, "D", {})}), 0);
    QVERIFY(f->logged("groupPlSQL nothing to add"));
    QCOMPARE(count("grouprel"), 0);
    QCOMPARE(count("providerGroup"), 1);
}

// The id 6 appears twice, so the group insert fails. Group 5 and its relation must both survive,
// since either without the other would change the tree.
void TestDbPayCatalogue::failedGroupUpdateKeepsOldGroups()
{
    QCOMPARE(pay->updateGroup({group(5, "A", {0})}), 0);
    QCOMPARE(pay->updateGroup({group(6, "B", {0}), group(6, "B again", {0})}), -1);
    QVERIFY(f->loggedStartingWith("group SQLerror: "));
    QCOMPARE(pay->getGroupName(5), QStringLiteral("A"));
    QCOMPARE(count("grouprel"), 1);
}

// Logos are the exception to the all-or-nothing updates: a refused logo row is logged, but the
// call returns 0 and the group itself is stored.
void TestDbPayCatalogue::failedGroupLogoStillSucceeds()
{
    QVERIFY(f->exec("static.dat", "CREATE TRIGGER refuse BEFORE INSERT ON logos WHEN NEW.groupId IS NOT NULL "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QCOMPARE(pay->updateGroup({group(5, "A", {0})}), 0);
    QVERIFY(f->loggedStartingWith("groupLogosSQL error: "));
    QCOMPARE(pay->getGroupName(5), QStringLiteral("A"));
}

// Covers both overloads. With a list, true disables the named providers and false enables them.
// Without arguments, the active providers that have no commission are disabled. The active count
// runs 3, 3, 1, 2, 2, 1.
void TestDbPayCatalogue::disableProviders()
{
    QCOMPARE(pay->updateProvider({provider("0001", "A"), provider("0002", "B"), provider("0003", "C")}), 0);
    QCOMPARE(pay->disableProviders({}, true), 0);
    QCOMPARE(pay->getActiveProviderCount(), 3);
    QCOMPARE(pay->disableProviders({"0001", "0003"}, true), 0);
    QCOMPARE(pay->getActiveProviderCount(), 1);
    QCOMPARE(pay->disableProviders({"0001"}, false), 0);
    QCOMPARE(pay->getActiveProviderCount(), 2);
    // The quotes stay part of the id, which matches no provider, so the count does not move.
    QCOMPARE(pay->disableProviders({"0001') OR ('1'='1"}, true), 0);
    QCOMPARE(pay->getActiveProviderCount(), 2);
    QCOMPARE(pay->updateCommission({Commission("0002", 0, 1, 0)}), 0);
    // At this point 0001 and 0002 are active and only 0002 has a commission, so 0001 is the one
    // switched off.
    QVERIFY(pay->disableProviders());
    QCOMPARE(pay->getActiveProviderCount(), 1);
    QVERIFY(pay->isProviderActive("0002"));
}

void TestDbPayCatalogue::providerListForms()
{
    // Each provider lacks something different: 0002 has no scheme, 0004 no group and 0005 is
    // inactive. 0003 differs from 0001 in the case of its scheme. They are stored out of order to
    // show that the list is sorted.
    QCOMPARE(pay->updateProvider({provider("0003", "C", {"Mobile"}, {2}), provider("0001", "A", {"mobile"}, {7, 3}),
                                  provider("0002", "B", {}, {2}), provider("0004", "D", {"mobile"}, {}),
                                  provider("0005", "E", {"mobile"}, {2}, false)}),
             0);
    QCOMPARE(providerIds(pay->getProviderList("", "")), QStringList({"0001", "0003"}));
    // One provider looked up as that list holds it: no scheme, no group or
    // inactive is not listed.
    for (const QString id : {"0001", "0002", "0003", "0004", "0005", "0009", "0001' OR '1'='1"}) {
        QString name = "before";
        const bool listed = id == "0001" || id == "0003";
        QCOMPARE(pay->findListedProvider(id, name), listed);
        // The name is written only when the provider is found. Otherwise the caller's string keeps
        // its value, here "before".
        QCOMPARE(name, listed ? QString(id == "0001" ? "A" : "C") : QString("before"));
    }
    // With a group given, a scheme is no longer required, so 0002 appears.
    QCOMPARE(providerIds(pay->getProviderList("2", "")), QStringList({"0002", "0003"}));
    // With a scheme given, a group is no longer required, so 0004 appears. The scheme is matched
    // with its case, which leaves out 0003 with "Mobile".
    QCOMPARE(providerIds(pay->getProviderList("", "mobile")), QStringList({"0001", "0004"}));
    QCOMPARE(providerIds(pay->getProviderList("2", "Mobile")), QStringList({"0003"}));
    // The group id is a bound value: extra text cannot widen the statement.
    QCOMPARE(providerIds(pay->getProviderList("2 OR 1=1", "")), QStringList({"0002", "0003"}));
    QCOMPARE(providerIds(pay->getProviderList("x", "")), QStringList());
    const QList<Provider> all = pay->getProviderList("", "");
    // The listing sorts the groups, stored here as 7, 3, and returns both, while getProvider below
    // returns one.
    QCOMPARE(all.first().groupIds, QList<qint64>({3, 7}));
    QCOMPARE(all.first().paySchemes, QStringList({"mobile"}));
    QCOMPARE(pay->getProvider("0001").groupIds, QList<qint64>({3}));
    // Several schemes and groups (a scheme twice, too) read alike by both ways of listing.
    QCOMPARE(pay->updateProvider({provider("0006", "F", {"web", "mobile", "web"}, {9, 2})}), 0);
    // Inside this loop, group is the filter text and f is the iterator found, not the member
    // function and the fixture of the same names.
    for (const QString& group : {QString(), QStringLiteral("9")}) {
        const QList<Provider> list = pay->getProviderList(group, "");
        const auto f = std::find_if(list.begin(), list.end(), [](const Provider& p) { return p.id == "0006"; });
        QVERIFY2(f != list.end(), qPrintable(group));
        // Filtering by group 9 picks the provider but does not trim it: group 2 is still there,
        // and the repeated scheme is kept in stored order.
        QCOMPARE(f->groupIds, QList<qint64>({2, 9}));
        QCOMPARE(f->paySchemes, QStringList({"web", "mobile", "web"}));
    }
}

// Unlike getProviderList, these reads ignore the case of the scheme. The second argument says
// whether inactive providers are included.
void TestDbPayCatalogue::providersByScheme()
{
    QCOMPARE(pay->updateProvider({provider("0002", "B", {"Mobile", "mobile", "cards"}, {4, 4}),
                                  provider("0001", "A", {"mobile"}, {1}), provider("0003", "C", {"mobile"}, {1}, false),
                                  provider("0004", "D", {"mobile"}, {})}),
             0);
    const QList<Provider> mobile = pay->getProviderByScheme("MOBILE", false);
    QCOMPARE(providerIds(mobile), QStringList({"0001", "0002"}));
    // 0002 has the scheme in two spellings and comes back once, with the first spelling. Its
    // group, stored twice, also comes back once.
    QCOMPARE(mobile.at(1).paySchemes, QStringList({"Mobile"}));
    QCOMPARE(mobile.at(1).groupIds, QList<qint64>({4}));
    // An empty scheme matches every scheme. "Mobile" and "mobile" still merge into one, and 0004
    // stays out because it has no group.
    const QList<Provider> all = pay->getProviderByScheme("", true);
    QCOMPARE(providerIds(all), QStringList({"0001", "0002", "0003"}));
    QCOMPARE(all.at(1).paySchemes, QStringList({"Mobile", "cards"}));
    // The read that returns only ids does not ask for a group, so 0004 is included here.
    QCOMPARE(pay->getProviderIdsByScheme("mobile", false), QStringList({"0001", "0002", "0004"}));
    QCOMPARE(pay->getProviderIdsByScheme("", true), QStringList({"0001", "0002", "0003", "0004"}));
    // This read returns the schemes as stored, with both spellings.
    QCOMPARE(pay->getProviderPayScheme("0002"), QStringList({"Mobile", "mobile", "cards"}));
}

// Reads for an id without rows return default values and do not fail: an empty commission, a zero
// rate, no notes, groups or tags. A missing rate is also logged.
void TestDbPayCatalogue::singleValueReads()
{
    QCOMPARE(pay->getCommission("0009"), Commission());
    const ProviderRate none = pay->getRateById("0009");
    QCOMPARE(none.currencyId, qint64(0));
    QCOMPARE(none.value, 0.0);
    QVERIFY(f->loggedStartingWith("getRateById: "));
    QVERIFY(f->exec("static.dat", "INSERT INTO providerNotes (providerId, noteNominal) VALUES ('0001', 100)"));
    QVERIFY(f->exec("static.dat", "INSERT INTO providerNotes (providerId, noteNominal) VALUES ('0001', 50)"));
    const ProviderNotes notes = pay->getProviderNotes("0001");
    QCOMPARE(notes.providerId, QStringLiteral("0001"));
    QCOMPARE(notes.notes, QList<double>({100, 50}));
    QVERIFY(pay->getProviderNotes("0002").providerId.isEmpty());
    QCOMPARE(pay->getProviderGroups("0009"), QList<qint64>());
    QVERIFY(pay->getProviderTags("0009").isEmpty());
}

void TestDbPayCatalogue::groupContent()
{
    // 10 holds 11 (an active provider) and 12 (only a subgroup 13 without providers).
    QCOMPARE(pay->updateGroup({group(10, "Top", {0}), group(11, "Phones", {10}), group(12, "Empty", {10}),
                               group(13, "Deeper", {12}), group(14, "Dead", {10})}),
             0);
    QCOMPARE(pay->updateProvider({provider("0001", "A", {"mobile"}, {11}), provider("0002", "B", {"cards"}, {10}),
                                  provider("0003", "C", {"mobile"}, {10}), provider("0004", "D", {"mobile"}, {14}, false)}),
             0);
    // Subgroups come before providers. 12 is listed because it has a subgroup, although nothing
    // below that holds a provider, while 14 is left out because its one provider is inactive.
    const QList<OnePrvGrp> content = pay->getGroupContent("10", "");
    QCOMPARE(content.size(), 4);
    // The two subgroups are collected into a set, so this check does not depend on their order.
    QSet<QString> groups;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(content.at(i).isGroup);
        groups << content.at(i).id;
    }
    QCOMPARE(groups, QSet<QString>({"11", "12"}));
    QCOMPARE(content.at(2), OnePrvGrp("0002", "B", false));
    QCOMPARE(content.at(3), OnePrvGrp("0003", "C", false));
    // The scheme filter removes provider 0002 and leaves both subgroups in place.
    QCOMPARE(pay->getGroupContent("10", "mobile").size(), 3);
    // Without a group the answer begins with a provider and has three entries, as many as there
    // are active providers.
    const QList<OnePrvGrp> all = pay->getGroupContent("", "");
    QCOMPARE(all.size(), 3);
    QVERIFY(!all.first().isGroup);
    QCOMPARE(pay->getGroupContent("", "cards"), QList<OnePrvGrp>({OnePrvGrp("0002", "B", false)}));
}

void TestDbPayCatalogue::groupList_data()
{
    // Groups as "id:parent,parent"; providers as "id:group" (all active).
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("providers");
    QTest::addColumn<QStringList>("expected");
    // The expected ids are the top-level groups that have an active provider in them or in a
    // branch below.
    QTest::newRow("branch without providers") << QStringList({"1:0", "2:1"}) << QStringList() << QStringList();
    QTest::newRow("kept by a subgroup") << QStringList({"1:0", "2:1"}) << QStringList({"0001:2"})
                                        << QStringList({"1"});
    QTest::newRow("no relation is top level") << QStringList({"1:"}) << QStringList({"0001:1"})
                                              << QStringList({"1"});
    // A group that is its own parent, or that sits in a ring with another, is not reached from the
    // top level and so is not listed, even with a provider.
    QTest::newRow("own parent") << QStringList({"1:1", "2:0"}) << QStringList({"0001:1", "0002:2"})
                                << QStringList({"2"});
    QTest::newRow("each other's parent") << QStringList({"1:2", "2:1", "3:0"})
                                         << QStringList({"0001:1", "0002:2", "0003:3"}) << QStringList({"3"});
    QTest::newRow("unknown parent") << QStringList({"1:9"}) << QStringList({"0001:1"}) << QStringList();
    // With parents 0,5 the last one counts, so 6 lies under 5 and 5 is listed. In the next row the
    // parents are 5,0: 6 is at the top, and 5 is left without providers.
    QTest::newRow("last relation wins") << QStringList({"5:0", "6:0,5"}) << QStringList({"0001:6"})
                                        << QStringList({"5"});
    QTest::newRow("top relation last") << QStringList({"5:0", "6:5,0"}) << QStringList({"0001:6"})
                                       << QStringList({"6"});
}

void TestDbPayCatalogue::groupList()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, providers);
    QFETCH(QStringList, expected);
    QList<Group> gl;
    for (const QString& g : groups) {
        QList<qint64> parents;
        // "6:0,5" gives the parents 0 and 5. SkipEmptyParts is needed for "1:", where an empty
        // part would turn into parent 0 and the row would no longer test a group without
        // relations.
        for (const QString& p : g.section(':', 1).split(',', Qt::SkipEmptyParts))
            parents << p.toLongLong();
        gl << group(g.section(':', 0, 0).toLongLong(), QStringLiteral("G") + g.section(':', 0, 0), parents);
    }
    QList<Provider> pl;
    for (const QString& p : providers)
        pl << provider(p.section(':', 0, 0), "P", {"default"}, {p.section(':', 1).toLongLong()});
    QCOMPARE(pay->updateGroup(gl), 0);
    QCOMPARE(pay->updateProvider(pl), 0);
    QStringList ids;
    for (const Group& g : pay->getGroupList())
        ids << QString::number(g.id);
    QCOMPARE(ids, expected);
}

// Capitals sort before small letters and Latin before Cyrillic. "bank" is stored before "Bank", so
// the expected order cannot come from the order of storing. The group whose only provider is
// inactive is missing.
void TestDbPayCatalogue::groupListSortsByName()
{
    QCOMPARE(pay->updateGroup({group(1, "bank", {0}), group(2, "Bank", {0}), group(3, QString::fromUtf8("связь"), {0}),
                               group(4, QString::fromUtf8("Связь"), {0}), group(5, "Inactive", {0})}),
             0);
    QCOMPARE(pay->updateProvider({provider("0001", "P", {"d"}, {1}), provider("0002", "P", {"d"}, {2}),
                                  provider("0003", "P", {"d"}, {3}), provider("0004", "P", {"d"}, {4}),
                                  provider("0005", "P", {"d"}, {5}, false)}),
             0);
    QStringList names;
    for (const Group& g : pay->getGroupList())
        names << g.name;
    QCOMPARE(names, QStringList({"Bank", "bank", QString::fromUtf8("Связь"), QString::fromUtf8("связь")}));
}

// 0001 is paid three times and 0002 once, so 0001 leads although 0002 was paid first. 0003 is also
// paid three times but is left out: the catalogue has it inactive, even though the object passed
// with the payment says active.
void TestDbPayCatalogue::favouritesByPriority()
{
    QCOMPARE(pay->updateProvider({provider("0001", "A"), provider("0002", "B"), provider("0003", "C", {"d"}, {1},
                                                                                        false)}),
             0);
    Provider a = provider("0001", "A");
    Provider b = provider("0002", "B");
    Provider c = provider("0003", "C");
    pay->addPayment(b, 1, 0, 1, false);
    for (int i = 0; i < 3; ++i) {
        pay->addPayment(a, 1, 0, 1, false);
        pay->addPayment(c, 1, 0, 1, false);
    }
    const PaymentAttributeList fav = pay->getFavoriteProvider(true);
    QCOMPARE(fav.size(), 2);
    // In each attribute the name carries the provider id and the value carries the provider's
    // name.
    QCOMPARE(fav.at(0).name(), QStringLiteral("0001"));
    QCOMPARE(fav.at(0).value(), QStringLiteral("A"));
    QCOMPARE(fav.at(0).type(), PaymentAttribute::Text);
    QCOMPARE(fav.at(1).name(), QStringLiteral("0002"));
}

void TestDbPayCatalogue::favouritesInCollectorsOrder()
{
    QCOMPARE(pay->updateProvider({provider("0001", "A"), provider("0002", "B"), provider("0003", "C"),
                                  provider("0004", "D")}),
             0);
    const auto names = [this]() {
        QStringList out;
        for (const PaymentAttribute& a : pay->getFavoriteProvider(false))
            out << a.name();
        return out;
    };
    // Before anything is chosen, every provider is returned in id order.
    QCOMPARE(names(), QStringList({"0001", "0002", "0003", "0004"}));
    pay->addPayment(provider("0002", "B"), 1, 0, 1, false);
    // The chosen ones come first, in the order given, followed by the rest by id. 0009 is not in
    // the catalogue and does not appear. The priority that 0002 earned by its payment must not be
    // reset.
    pay->setFavoriteProvider({"0003", "0001", "0009"});
    QCOMPARE(names(), QStringList({"0003", "0001", "0002", "0004"}));
    QCOMPARE(f->scalar("static.dat", "SELECT priority FROM favProvider WHERE providerId='0002'").toInt(), 1);
    // A repeated id takes its last place, so 0004 follows 0002. 0003 is no longer chosen: its row
    // stays, with customOrder -1.
    pay->setFavoriteProvider({"0004", "0002", "0004"});
    QCOMPARE(names(), QStringList({"0002", "0004", "0001", "0003"}));
    QCOMPARE(f->scalar("static.dat", "SELECT customOrder FROM favProvider WHERE providerId='0003'").toInt(), -1);
    QCOMPARE(f->scalar("static.dat", "SELECT priority FROM favProvider WHERE providerId='0002'").toInt(), 1);
    // An empty choice brings back the plain id order. 0002 still has priority 1, which plays no
    // part when the argument is false.
    pay->setFavoriteProvider({});
    QCOMPARE(names(), QStringList({"0001", "0002", "0003", "0004"}));
}

// Runs the tests on a QCoreApplication, without a GUI. The moc include after it is needed because
// a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDbPayCatalogue)
#include "tst_dbpaycatalogue.moc"
