/*
 * Keeps payments, sessions, note boxes and voucher requests in the base database and the provider
 * catalogue in the static one. A payment gets its id and hash under the write lock in addPayment,
 * is picked up by getPaymentsToCheck, and moves on through the state writers, most of which share
 * the demo rule. Catalogue updates replace whole tables inside a WriteTransaction, which rolls
 * back unless committed. Note movements go through writeNoteOperation, which writes the operation
 * and the box count together and needs a transaction opened by its caller. Result codes differ
 * from method to method, so check each one before relying on it.
 */
#include "dbpaycontroller.h"

#include "dbtime.h"
#include "sqlstoreconstants.h"
#include "writefailures.h"

#include <common/enumnames.h>
#include <common/paymentstate.h>
#include <common/xmltext.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The statement that picks the payment due next is kept as a resource, read once by the
// constructor. Its column names matter to getPaymentsToCheck, which finds the columns by name.
const char* const DueQueryResource = ":/getpayment.sql";
// Provider id of the rows that setMaxPaymentId writes to move the id counter. getLastPayment
// leaves rows with this provider out.
const char* const PlaceholderProvider = "____";
// Provider id for which addPayment accepts a payment with zero amount and zero commission as a
// normal one.
const char* const ZeroAmountExempt = "hkrc";
const char* const SessionActive = "SActive";
const char* const SessionClosed = "SClosed";
// State of a voucher request that still waits for its answer; getPinProviderNominal looks for this
// text. It must stay equal to what the rows hold, letter for letter.
const char* const PinPending = "undefine";
// Upper bound for the loop at the end of updateProvider. With 4 ms of sleep per try, the waiting
// adds up to 40 ms at most.
const int ProviderCountTries = 10;
// How the database writes times: UTC to the second.
const char* const DbTimeText = "yyyy-MM-dd HH:mm:ss";

// ---- payments
const char* const SelectMaxPtId = "SELECT max(ptId) FROM payTransaction";
// post_date and state_update come from the database clock, so both are UTC and start equal.
// lastRepeat, repeatCount, serverId and errorMsg are not named, which is why later statements wrap
// repeatCount and serverId in coalesce.
const char* const InsertPayment =
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, amount, onlyCheck, "
    "commission, sesid, attributes, hash) VALUES (:ptId, :state, :data, DATETIME(), DATETIME(), :providerId, "
    ":amount, :onlyCheck, :commission, :sesid, '', :hash)";
// Marked 'true' in onlyCheck and given session -1 and amount 0, so the queries that ask for
// onlyCheck = 'false' pass it by. Its one effect is to raise max(ptId), from which addPayment
// derives the next id.
const char* const InsertPlaceholder =
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, state_update, providerId, amount, onlyCheck, "
    "commission, sesid) VALUES (:ptId, :state, '', DATETIME(), DATETIME(), :providerId, 0, 'true', 0, -1)";
const char* const SelectStateAndCheck = "SELECT state_id, onlyCheck FROM payTransaction WHERE ptId = :ptId";
// :inc is 0 or 1. The coalesce turns a repeatCount that is still NULL into 0, as NULL + 1 would
// stay NULL and the repeats would not be counted.
const char* const UpdateState =
    "UPDATE payTransaction SET state_id = :state, state_update = DATETIME(), lastRepeat = DATETIME(), "
    "repeatCount = coalesce(repeatCount, 0) + :inc WHERE ptId = :ptId";
// Besides the state, stores what the server answered: its own payment id, the attributes and the
// fatal flag. The row is found by the local ptId, not by serverId.
const char* const UpdateStateFromServer =
    "UPDATE payTransaction SET state_id = :state, serverId = :serverId, state_update = DATETIME(), "
    "attributes = :attributes, fatalError = :fatal, lastRepeat = DATETIME(), "
    "repeatCount = coalesce(repeatCount, 0) + :inc WHERE ptId = :ptId";
// Amount, commission and hash change in one statement, so the hash matches the amounts at whatever
// moment the row is read. lastRepeat and repeatCount are left alone, unlike in the two statements
// above.
const char* const UpdateStateAndAmount =
    "UPDATE payTransaction SET state_id = :state, amount = :amount, commission = :commission, "
    "state_update = DATETIME(), hash = :hash WHERE ptId = :ptId";
// Placeholder rows are no payments: made due, they would reach the gateway.
const char* const UpdateAllStates = "UPDATE payTransaction SET state_id = :state WHERE state_id <> :placeholder";
// Sets the last try five minutes back rather than to NULL, so that the row looks like one last
// tried some time ago, and starts the count of repeats over.
const char* const ResetRepeat =
    "UPDATE payTransaction SET lastRepeat = DATETIME('now', '-5 minutes'), repeatCount = 0 WHERE ptId = :ptId";
const char* const UpdateResponseStatus = "UPDATE payTransaction SET errorMsg = :status WHERE ptId = :ptId";
const char* const SelectResponseStatus = "SELECT errorMsg FROM payTransaction WHERE ptId = :ptId";
const char* const SelectState = "SELECT state_id FROM payTransaction WHERE ptId = :ptId";
const char* const SelectCommission = "SELECT commission FROM payTransaction WHERE ptId = :ptId";
const char* const SelectPayment =
    "SELECT ptId, providerId, data, amount, state_id, onlyCheck, post_date, hash, commission, errorMsg, sesid "
    "FROM payTransaction WHERE ptId = :ptId";
// instr looks for the text as it stands, with case and without wildcards. The highest ptId comes
// first, so of several matches the newest payment is returned. %1 takes as many question marks as
// there are provider ids.
const char* const SelectOkPayment =
    "SELECT ptId FROM payTransaction WHERE state_id = ? AND providerId IN (%1) AND instr(data, ?) > 0 "
    "ORDER BY ptId DESC LIMIT 1";
// Rows that just hold an id are left out by their provider id; without that, the last payment
// after setMaxPaymentId would be a row with no data.
const char* const SelectLastPayment =
    "SELECT ptId, providerId, data, amount, state_id, onlyCheck, post_date, hash, commission, monitoringSent "
    "FROM payTransaction WHERE providerId <> :placeholder ORDER BY ptId DESC LIMIT 1";
const char* const SelectAttributes = "SELECT attributes FROM payTransaction WHERE ptId = :ptId";
// The comparison is strict: the payment with the given id is not counted, just the later ones.
const char* const CountInStates = "SELECT count(*) FROM payTransaction WHERE ptId > ? AND state_id IN (%1)";
const char* const SelectDealerLimitCandidates =
    "SELECT errorMsg FROM payTransaction WHERE onlyCheck = 'false' AND state_id IN (%1)";
// The search text is bound twice, for the match inside data and for the exact id. Since the first
// goes through LIKE, a percent sign or underscore in the text acts as a wildcard. %1 receives the
// optional conditions on state and date, whose values follow in the same order.
const char* const SelectFoundPayments =
    "SELECT ptId, providerId, data, amount, post_date, state_id, errorMsg FROM payTransaction "
    "WHERE onlyCheck = 'false' AND (data LIKE '%' || ? || '%' OR ptId = ?)%1 ORDER BY ptId";

// ---- sessions
const char* const InsertSession = "INSERT INTO session (state) VALUES (:state)";
// The end time comes from the database clock at the moment of the call, in UTC like the payment
// times.
const char* const CloseSession =
    "UPDATE session SET state = :state, remains = :remains, enddt = DATETIME() WHERE sesid = :sesid";
const char* const SelectSessionState = "SELECT state FROM session WHERE sesid = :sesid";
// A customer's own inserts: the moves between boxes and the corrections that
// took the session's id are not money the customer brought.
const char* const SelectSessionInserted =
    "SELECT o.boxid, n.name, n.nominal, n.currency, sum(o.count) FROM noteOperations o "
    "INNER JOIN notes n ON n.noteid = o.noteId "
    "WHERE o.sesid = :sesid AND o.toBox = 1 "
    "AND o.noid NOT IN (SELECT insertOpId FROM noteTransfer) "
    "AND o.noid NOT IN (SELECT noId FROM noteOperationsCorrected) "
    "GROUP BY o.boxid, o.noteId ORDER BY o.boxid, o.noteId";
// The IS NOT NULL tests are needed: a single NULL in the list of a NOT IN makes the condition
// unknown for sessions not listed, and the query would return no row at all.
const char* const SelectEmptyOpenSessions =
    "SELECT sesid FROM session WHERE state = :state "
    "AND sesid NOT IN (SELECT sesid FROM noteOperations WHERE sesid IS NOT NULL) "
    "AND sesid NOT IN (SELECT sesid FROM payTransaction WHERE sesid IS NOT NULL) ORDER BY sesid";
// Pure checks are left out, so the list holds the payments that moved or should move money.
// Ascending ptId is the order in which they were created.
const char* const SelectSessionPayments =
    "SELECT ptId, providerId, state_id, amount, commission FROM payTransaction "
    "WHERE sesid = :sesid AND onlyCheck = 'false' ORDER BY ptId";

// ---- favourite counter (static.dat)
const char* const CountFavProvider = "SELECT count(*) FROM favProvider WHERE providerId = :id";
// A provider's first payment starts its counter at 1; further ones go through RaiseFavProvider.
const char* const InsertFavProvider = "INSERT INTO favProvider (providerId, priority) VALUES (:id, 1)";
const char* const RaiseFavProvider = "UPDATE favProvider SET priority = priority + 1 WHERE providerId = :id";

// ---- catalogue writes
const char* const InsertChangeRate =
    "INSERT INTO changeRate ([provider_id],[currency_id],[pr_currency_id],[pr_value],[dr_currency_id],[dr_value]) "
    "VALUES (:provider_id,:currency_id,:pr_currency_id,:pr_value,:dr_currency_id,:dr_value)";
const char* const InsertCommission = "insert into commission (provider_id, min, percent, fix) values (?, ?, ?, ?)";
const char* const InsertGroup = "INSERT INTO providerGroup (groupId, [name]) VALUES (?,?)";
const char* const InsertGroupRel = "INSERT INTO grouprel (grouprel_id, group_id, parent_gr_id) VALUES (?,?,?)";
const char* const InsertGroupLogo = "INSERT INTO logos (groupId, [url],[hash]) VALUES (?, ?, ?)";
const char* const InsertProvider =
    "INSERT INTO provider ([provider_id], [name], [active], [currency_id], [min_amount], [max_amount]) "
    "VALUES (?, ?, ?, ?, ?, ?)";
// tab_order is the position of the scheme in the provider's own list; SelectPaySchemes sorts by it
// and so gives the list back in the order it arrived.
const char* const InsertPaySchema =
    "INSERT INTO providerPaySchemas ([pps_id], [provider_id], [paySchema], [tab_order]) VALUES (?, ?, ?, ?)";
const char* const InsertTag =
    "INSERT INTO providerTags ([pt_id], [provider_id], [paySchema], [flag]) VALUES (?, ?, ?, ?)";
const char* const InsertPrvGrp = "INSERT INTO prvGrp ([providerId], [groupId]) VALUES (?, ?)";
const char* const InsertPayField =
    "INSERT INTO payField ([pf_id], [provider_id], [caption], [required], [is_number], [tab_order], [default], "
    "[regexp], [type], [min_length], [max_length], [format], [sound_filename]) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const InsertPayFieldVariant =
    "INSERT INTO payFieldVariant ([pf_id], [provider_id], [key], [value]) VALUES (?, ?, ?, ?)";
const char* const InsertProviderLogo = "INSERT INTO logos ([providerId], [url], [hash]) VALUES (?, ?, ?)";
// The first question mark is the new value of active, the ids come after it, so ids are bound from
// position 1.
const char* const DisableListed = "UPDATE provider SET active = ? WHERE provider_id IN (%1)";
// Goes one way: providers without a commission row are switched off, and those that have one keep
// the value they hold.
const char* const DisableWithoutCommission =
    "UPDATE provider SET active=0 WHERE provider_id NOT IN (SELECT provider_id FROM commission)";
const char* const CountProviders = "SELECT count(*) FROM provider";

// ---- catalogue reads
const char* const CountActiveProviders = "SELECT count(provider_id) FROM [provider] WHERE [active]=1";
const char* const SelectActiveProvider = "SELECT name FROM provider WHERE provider_id = :id AND active = 1";
const char* const SelectProvider =
    "SELECT provider_id, name, active, currency_id, min_amount, max_amount FROM provider WHERE provider_id = :id";
const char* const SelectPayFields =
    "SELECT pf_id, provider_id, caption, required, is_number, tab_order, [default], regexp, type, min_length, "
    "max_length, format, sound_filename FROM payField WHERE provider_id = :id";
const char* const SelectPayFieldVariants =
    "SELECT pf_id, provider_id, [key], [value] FROM payFieldVariant WHERE provider_id = :id";
const char* const SelectPaySchemes =
    "SELECT paySchema FROM providerPaySchemas WHERE provider_id = :id ORDER BY tab_order";
const char* const SelectTags = "SELECT paySchema, flag FROM providerTags WHERE provider_id = :id";
const char* const SelectProviderGroups = "SELECT groupId FROM prvGrp WHERE providerId = :id ORDER BY groupId";
// Column order matches the arguments of the Commission constructor, as does that of the next
// statement; a change here has to be made in both readers.
const char* const SelectCommissions = "SELECT provider_id,min,percent,fix FROM Commission order by provider_id";
const char* const SelectCommissionOf =
    "SELECT provider_id, min, percent, fix FROM commission WHERE provider_id = :id";
const char* const SelectRate = "SELECT pr_currency_id, pr_value FROM changeRate WHERE provider_id = :id";
const char* const SelectProviderNotes =
    "SELECT providerId, noteNominal FROM providerNotes WHERE providerId = :id";
// A row of logos belongs either to a group or to a provider, with the other id column empty;
// getLogoUrls tells them apart by that. Rows without a hash are not listed.
const char* const SelectLogoUrls = "select groupId, providerId,url,hash from logos where hash not null;";
// The joins give one row for each pair of scheme and group. A provider with 2 schemes and 3 groups
// comes back as 6 rows, which getProviderByScheme folds into one.
const char* const SelectByScheme =
    "SELECT p.provider_id, p.name, s.paySchema, g.groupId FROM provider p "
    "JOIN providerPaySchemas s ON s.provider_id = p.provider_id JOIN prvGrp g ON g.providerId = p.provider_id "
    "WHERE 1 = 1%1 ORDER BY s.tab_order";
const char* const SelectIdsByScheme =
    "SELECT DISTINCT p.provider_id FROM provider p JOIN providerPaySchemas s ON s.provider_id = p.provider_id "
    "WHERE 1 = 1%1 ORDER BY p.provider_id";
// Put in place of %1 after the "WHERE 1 = 1", which lets each filter begin with AND whether or not
// the other is there. The scheme is compared without regard to case here, while the ProvidersOf...
// statements compare it exactly.
const char* const SchemeFilter = " AND lower(s.paySchema) = lower(:scheme)";
const char* const ActiveFilter = " AND p.active = 1";

// getProviderList and getGroupContent: active providers of a group and/or a pay scheme.
const char* const ProvidersOfGroupAndScheme =
    "SELECT DISTINCT p.provider_id, p.name FROM provider p WHERE p.active = 1 "
    "AND p.provider_id IN (SELECT providerId FROM prvGrp WHERE groupId = CAST(:group AS INTEGER)) "
    "AND p.provider_id IN (SELECT provider_id FROM providerPaySchemas WHERE paySchema = :scheme) "
    "ORDER BY p.provider_id";
// The group arrives as text; the cast makes the comparison one of numbers. A text that is no
// number casts to 0.
const char* const ProvidersOfGroup =
    "SELECT DISTINCT p.provider_id, p.name FROM provider p WHERE p.active = 1 "
    "AND p.provider_id IN (SELECT providerId FROM prvGrp WHERE groupId = CAST(:group AS INTEGER)) "
    "ORDER BY p.provider_id";
const char* const ProvidersOfScheme =
    "SELECT DISTINCT p.provider_id, p.name FROM provider p WHERE p.active = 1 "
    "AND p.provider_id IN (SELECT provider_id FROM providerPaySchemas WHERE paySchema = :scheme) "
    "ORDER BY p.provider_id";
const char* const ProvidersGroupedWithScheme =
    "SELECT DISTINCT p.provider_id, p.name FROM provider p WHERE p.active = 1 "
    "AND p.provider_id IN (SELECT providerId FROM prvGrp) "
    "AND p.provider_id IN (SELECT provider_id FROM providerPaySchemas) ORDER BY p.provider_id";
const char* const AllActiveProviders =
    "SELECT DISTINCT p.provider_id, p.name FROM provider p WHERE p.active = 1 ORDER BY p.provider_id";
// The same for every provider at once, in the same order per provider.
const char* const SelectAllPaySchemes =
    "SELECT provider_id, paySchema FROM providerPaySchemas ORDER BY provider_id, tab_order";
// The order by provider and then group lets the caller append ids as they come and still get them
// ascending for a provider.
const char* const SelectAllGroupIds = "SELECT providerId, groupId FROM prvGrp ORDER BY providerId, groupId";
// The order is what getProviderList relies on: rows of a provider lie together, and within them
// the rows of one pps_id lie together, each such block with the provider's groups in the same
// order. Sorting by tab_order alone would mix two schemes that share a position.
const char* const GroupedProvidersWithDetails =
    "SELECT p.provider_id, p.name, s.paySchema, g.groupId, s.pps_id FROM provider p "
    "JOIN providerPaySchemas s ON s.provider_id = p.provider_id JOIN prvGrp g ON g.providerId = p.provider_id "
    "WHERE p.active = 1 ORDER BY p.provider_id, s.tab_order, s.pps_id, g.groupId, g.rowid";
// One provider as that list holds it.
const char* const SelectListedProvider =
    "SELECT p.name FROM provider p WHERE p.provider_id = :id AND p.active = 1 "
    "AND EXISTS (SELECT 1 FROM providerPaySchemas s WHERE s.provider_id = p.provider_id) "
    "AND EXISTS (SELECT 1 FROM prvGrp g WHERE g.providerId = p.provider_id)";

// ---- groups
const char* const SelectSubgroups =
    "SELECT g.groupId, g.name FROM providerGroup g JOIN grouprel r ON g.groupId = r.group_id "
    "WHERE r.parent_gr_id = CAST(:group AS INTEGER) AND ("
    "EXISTS (SELECT 1 FROM prvGrp pg JOIN provider p ON p.provider_id = pg.providerId "
    "WHERE pg.groupId = g.groupId AND p.active = 1) "
    "OR EXISTS (SELECT 1 FROM grouprel c WHERE c.parent_gr_id = g.groupId))";
// One join for all groups: a count per group rescanned prvGrp for each of them.
const char* const SelectGroupsWithCounts =
    "SELECT g.groupId, g.name, count(p.provider_id) FROM providerGroup g "
    "LEFT JOIN prvGrp pg ON pg.groupId = g.groupId "
    "LEFT JOIN provider p ON p.provider_id = pg.providerId AND p.active = 1 GROUP BY g.groupId ORDER BY g.groupId";
// Parent first, then the group; getGroupList reads the columns by position in that order. A parent
// id of 0 stands for the top of the tree.
const char* const SelectGroupRelations = "SELECT parent_gr_id, group_id FROM grouprel";
const char* const SelectGroupName = "SELECT name FROM providerGroup WHERE groupId = :id";

// ---- favourites
const char* const SelectFavByPriority =
    "SELECT f.providerId, p.name FROM favProvider f JOIN provider p ON p.provider_id = f.providerId "
    "WHERE p.active = 1 ORDER BY f.priority DESC";
// Providers without a chosen place, whether NULL, -1 or no favProvider row, share a rank one past
// the highest place. With places 1 to 3 taken they get 4 and follow sorted by provider id. So this
// lists every active provider, while SelectFavByPriority lists those with a counter row.
const char* const SelectFavByCustomOrder =
    "SELECT p.provider_id, p.name, CASE WHEN f.customOrder IS NOT NULL AND f.customOrder <> -1 THEN f.customOrder "
    "ELSE (SELECT coalesce(max(customOrder), 0) FROM favProvider) + 1 END AS rank "
    "FROM provider p LEFT JOIN favProvider f ON f.providerId = p.provider_id WHERE p.active = 1 "
    "ORDER BY rank, p.provider_id";
// -1 means no chosen place; setFavoriteProvider clears the old order this way before it writes the
// new one, so a provider dropped from the list loses its place.
const char* const ResetCustomOrder = "UPDATE favProvider SET customOrder=-1";
// A provider that has a row already is skipped here and gets its place from UpdateFavOrder, so its
// priority, the count of payments, survives. A new row starts with priority 0.
const char* const InsertFavOrder =
    "INSERT OR IGNORE INTO favProvider (providerId, priority, customOrder) VALUES (?, 0, ?)";
const char* const UpdateFavOrder = "UPDATE favProvider SET customOrder=? WHERE providerId=?";

// ---- boxes and notes
const char* const SelectBox = "SELECT boxType, number FROM noteBox WHERE boxId = :id";
// group is a word of SQL and so stands in brackets. registerCassette looks for the box first and
// runs this when it found none.
const char* const InsertBox =
    "INSERT OR REPLACE INTO [noteBox] (boxId, boxType, number, name, [group], isLoad, isUnload, isStack, "
    "isDispense) VALUES (:boxId, :boxType, :number, :name, :group, :isLoad, :isUnload, :isStack, :isDispense)";
// Ends without a WHERE, as getCassetteDescription adds its own. descriptionOf reads the nine
// columns by position.
const char* const SelectBoxDescriptions =
    "SELECT boxId, boxType, number, name, [group], isLoad, isUnload, isStack, isDispense FROM noteBox";
const char* const FindBox =
    "SELECT boxId FROM noteBox WHERE lower(boxType) = lower(:type) AND number = :number LIMIT 1";
// Name, nominal and currency together identify a note; the name is compared without regard to
// case, so "Abc" and "abc" are one note.
const char* const FindNote =
    "SELECT noteid FROM notes WHERE lower(name) = lower(:name) AND nominal = :nominal AND currency = :currency "
    "LIMIT 1";
// Despite its name it gives the next free id, not the highest: 1 for an empty table, 8 when the
// highest is 7. It holds good just while the write lock is held, so it is run inside a
// transaction.
const char* const SelectMaxNoteId = "SELECT coalesce(max(noteid), 0) + 1 FROM notes";
const char* const InsertNote =
    "INSERT INTO notes (noteid, name, nominal, currency) VALUES (:id, :name, :nominal, :currency)";
// The next operation id, by the same rule. Ids rise with time, which the range queries with
// BETWEEN and the search for the last operation build on.
const char* const SelectNextOperationId = "SELECT coalesce(max(noid), 0) + 1 FROM noteOperations";
const char* const InsertOperation =
    "INSERT INTO noteOperations (noid, postdate, boxid, sesid, toBox, noteId, count) "
    "VALUES (:noid, DATETIME(), :boxid, :sesid, :toBox, :noteId, :count)";
// encashmentId 0 marks the count of the period now running; rows with another value are neither
// read nor changed by the three box state statements.
const char* const SelectBoxState =
    "SELECT count FROM noteBoxState WHERE boxid = :boxid AND noteid = :noteid AND encashmentId = 0";
const char* const UpdateBoxState =
    "UPDATE noteBoxState SET count = :count WHERE boxid = :boxid AND noteid = :noteid AND encashmentId = 0";
const char* const InsertBoxState =
    "INSERT INTO noteBoxState (boxid, noteid, count, encashmentId) VALUES (:boxid, :noteid, :count, 0)";
// Ties the two operations of a move together. SelectSessionInserted excludes operations named as
// insertOpId, so notes moved between boxes are not counted as brought in.
const char* const InsertTransfer =
    "INSERT INTO noteTransfer (fromBox, toBox, rejectOpId, insertOpId) VALUES (:from, :to, :reject, :insert)";
// Corrections are left out, so the result is the last operation that was a real note movement,
// also after several corrections in a row.
const char* const SelectLastOriginalOperation =
    "SELECT noid, sesid FROM noteOperations WHERE noid NOT IN (SELECT noId FROM noteOperationsCorrected) "
    "ORDER BY noid DESC LIMIT 1";
const char* const InsertCorrected = "INSERT INTO noteOperationsCorrected (noId, lastOriginalOpId) VALUES (?, ?)";

// ---- vouchers and dealer balance
const char* const InsertPinRequest = "INSERT INTO pinProviderNominal (providerId) VALUES (:id)";
// The newest request wins; ppnId decides between two requests stamped in the same second.
const char* const SelectPendingPin =
    "SELECT ppnId, providerId FROM pinProviderNominal WHERE state = :state "
    "ORDER BY stateUpdate DESC, ppnId DESC LIMIT 1";
const char* const UpdatePin =
    "UPDATE pinProviderNominal SET nominals = :nominals, state = :state, stateUpdate = DATETIME() "
    "WHERE ppnId = :id";
const char* const SelectPin = "SELECT ppnId, providerId, nominals, state FROM pinProviderNominal WHERE ppnId = :id";
const char* const UpdatePinState = "UPDATE pinProviderNominal SET state = :state WHERE ppnId = :id";
// The table holds the latest balance alone: updateDealerBalance empties it and inserts one row in
// the same transaction.
const char* const DeleteDealerBalance = "DELETE FROM dealerbalance";
const char* const InsertDealerBalance =
    "INSERT INTO dealerBalance (balance, overdraft, currency_id, lastUpdate) "
    "VALUES (:balance, :overdraft, :currency, DATETIME())";

// ---- range lists
const char* const SelectRangePayments =
    "SELECT p.ptId, p.sesid, p.amount, p.onlyCheck, p.commission, "
    "(SELECT o.toBox FROM noteOperations o WHERE o.sesid = p.sesid ORDER BY o.noid LIMIT 1) "
    "FROM payTransaction p WHERE p.state_id <> :placeholder "
    "AND p.sesid IN (SELECT sesid FROM noteOperations WHERE noid BETWEEN :from AND :to) ORDER BY p.ptId";
// One row per note operation, so a payment with three operations in the range comes back three
// times, together because of the order by ptId. A payment counts as unsent when it has no server
// id, NULL or 0, and its state is not the finished one. The state is lowered before the
// comparison.
const char* const SelectUnsentPayments =
    "SELECT p.ptId, p.sesid, p.amount, p.commission, p.providerId, p.data, p.post_date, o.toBox, o.count, "
    "n.name, n.currency, n.nominal, p.state_id, p.errorMsg FROM payTransaction p "
    "JOIN noteOperations o ON o.sesid = p.sesid JOIN notes n ON n.noteid = o.noteId "
    "WHERE o.noid BETWEEN :from AND :to AND p.onlyCheck = 'false' AND coalesce(p.serverId, 0) = 0 "
    "AND lower(p.state_id) <> 'psok' ORDER BY p.ptId, o.noid";
// One row per field, so the provider's name is repeated in each of them. A provider with no
// payField row does not appear at all.
const char* const SelectProviderFieldInfo =
    "SELECT p.provider_id, p.name, f.pf_id, f.caption, f.type FROM provider p "
    "JOIN payField f ON f.provider_id = p.provider_id WHERE p.provider_id IN (%1)";
const char* const SelectListVariants =
    "SELECT provider_id, pf_id, [key], [value] FROM payFieldVariant WHERE provider_id IN (%1)";
// Sessions that had note operations in the range but no payment tied to them. The subquery uses
// the range a second time under names of its own, which have to be bound as well. A session id of
// 0 or less is no real session.
const char* const SelectPaymentlessSessions =
    "SELECT o.sesid, o.toBox, o.postdate, o.count, n.name, n.currency, n.nominal FROM noteOperations o "
    "JOIN notes n ON n.noteid = o.noteId WHERE o.noid BETWEEN :from AND :to AND o.sesid > 0 "
    "AND o.sesid NOT IN (SELECT p.sesid FROM payTransaction p JOIN noteOperations x ON x.sesid = p.sesid "
    "WHERE x.noid BETWEEN :from2 AND :to2) ORDER BY o.sesid, o.noid";
// The sessions are chosen with IN, not with a join, so the remains of a session count once however
// many operations it has in the range.
const char* const SelectRemainsSum =
    "SELECT coalesce(SUM(remains),0) FROM session "
    "WHERE sesid IN (SELECT sesid FROM noteOperations WHERE noid BETWEEN :from AND :to GROUP BY sesid)";

// The false keeps Qt from opening the connection here: it hands out the named connection as it is.
// If that is not open, the query on it fails and the caller takes its error path.
QSqlDatabase baseDb()
{
    return QSqlDatabase::database(SqlStore::BaseDb, false);
}

QSqlDatabase staticDb()
{
    return QSqlDatabase::database(SqlStore::StaticDb, false);
}

// The stored flag is the text 'true' or 'false'; a bound bool would be stored as 1 or 0.
QString checkText(bool onlyCheck)
{
    return onlyCheck ? QStringLiteral("true") : QStringLiteral("false");
}

// Accepts the text in either case; anything else, a stored 1 or NULL included, reads as not
// check-only.
bool isCheckText(const QVariant& value)
{
    return value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// 3 gives "?,?,?" and 0 gives an empty text. Values are then bound one by one, so ids and names
// from outside do not become part of the statement.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// A list of ids quoted the old way ("a','b" or "'a','b'"), split into the ids.
QStringList splitQuotedIds(const QString& text)
{
    // The text "a','b" splits at the comma into "a'" and "'b"; stripping the quotes from both ends
    // leaves a and b. Parts that are empty after that are dropped, so a text of quotes and commas
    // gives an empty list. An id with a comma of its own would be split.
    QStringList ids;
    for (QString part : text.split(QLatin1Char(','))) {
        part = part.trimmed();
        while (part.startsWith(QLatin1Char('\'')))
            part.remove(0, 1);
        while (part.endsWith(QLatin1Char('\'')))
            part.chop(1);
        part = part.trimmed();
        if (!part.isEmpty())
            ids << part;
    }
    return ids;
}

// An explicit write transaction: BEGIN IMMEDIATE takes the write lock at once,
// so an id read inside it stays the largest until the commit. Inside a
// transaction the caller already holds it becomes a savepoint of that one.
// Rolled back unless committed.
class WriteTransaction
{
public:
    // Does not start anything; begin() has to be called and its answer checked.
    explicit WriteTransaction(const QSqlDatabase& db) : m_db(db) {}
    // Makes an early return after begin() undo the work, which the methods below use on their
    // error paths. After a successful commit m_open is false and nothing happens.
    ~WriteTransaction() { rollback(); }

    bool begin(QString& error)
    {
        m_open = run(QStringLiteral("BEGIN IMMEDIATE"), &error);
        // SQLite refuses a BEGIN inside an open transaction, and the text of that error is the
        // sign to use a savepoint instead. Another error, such as a lock that could not be had,
        // leaves the transaction closed and its text in error. When nested, commit() just releases
        // the savepoint: the data becomes lasting when the outer transaction commits.
        if (!m_open && error.contains(QLatin1String("within a transaction"))) {
            m_nested = run(QStringLiteral("SAVEPOINT paystore"), &error);
            m_open = m_nested;
        }
        return m_open;
    }
    bool commit(QString& error)
    {
        // On failure m_open stays true, so the destructor still rolls back.
        if (!run(m_nested ? QStringLiteral("RELEASE paystore") : QStringLiteral("COMMIT"), &error))
            return false;
        m_open = false;
        return true;
    }
    void rollback()
    {
        if (m_open && m_nested) {
            // ROLLBACK TO undoes the changes but keeps the savepoint itself, so the RELEASE must
            // follow to remove it. The outer transaction stays open and its own changes stay with
            // it.
            run(QStringLiteral("ROLLBACK TO paystore"), nullptr);
            run(QStringLiteral("RELEASE paystore"), nullptr);
        } else if (m_open) {
            run(QStringLiteral("ROLLBACK"), nullptr);
        }
        m_open = false;
    }

private:
    bool run(const QString& sql, QString* error)
    {
        // The query lives for this one statement and is gone when run() returns, so it does not
        // keep a statement open across the commit.
        QSqlQuery q(m_db);
        if (q.exec(sql))
            return true;
        if (error)
            *error = q.lastError().text();
        return false;
    }

    QSqlDatabase m_db;
    bool m_open = false;
    bool m_nested = false;
};

// Wraps execBatch so that the driver's text lands in error, where the callers expect it.
bool execBatch(QSqlQuery& q, QString& error)
{
    if (q.execBatch())
        return true;
    error = q.lastError().text();
    return false;
}

// A field as stored with a payment: name and entered value. Caption, type and limits belong to the
// catalogue and are filled from there when needed.
Field storedField(const QString& name, const QString& value)
{
    Field f;
    f.name = name;
    f.userValue = value;
    return f;
}

// Empty documents for texts that are not XML.
QDomDocument parseXml(const QString& text)
{
    QDomDocument doc;
    // The empty document has a null root element, whose elementsByTagName gives an empty list, so
    // callers can loop over the result without a test of their own.
    if (!doc.setContent(text))
        return QDomDocument();
    return doc;
}

// Stored UTC times as the local "dd.MM.yyyy hh:mm:ss" of QDateTime, for many
// rows at once. QDateTime asks the system for the zone on every conversion
// (a file look-up on glibc); this reads it once, and takes one hour's offset
// for every time of that hour when the hour starts and ends with it.
class LocalTimeWriter
{
public:
    // localtime_r is not required to read the zone settings itself, so they are loaded once here,
    // before the first conversion.
    LocalTimeWriter() { tzset(); }

    // Works from the UTC seconds, adds the offset and does the calendar arithmetic itself. An
    // invalid time gives a null string. The object keeps the last hour seen, so it does best with
    // times that come in order.
    QString text(const QDateTime& utc)
    {
        if (!utc.isValid())
            return QString();
        const qint64 seconds = utc.toSecsSinceEpoch();
        // Rounds down for times before 1970 too: -1 second gives (-1 - 3599) / 3600 = -1, the hour
        // before zero, where plain division would give 0 and put two hours into one.
        const qint64 hour = seconds >= 0 ? seconds / 3600 : (seconds - 3599) / 3600;
        if (hour != m_hour) {
            long start = 0, end = 0;
            m_hour = hour;
            // The first and the last second of the hour are looked up. If the offset changes in
            // between, or a look-up fails, m_known is false and the times of this hour are
            // converted one at a time.
            m_known = offset(hour * 3600, start) && offset(hour * 3600 + 3599, end) && start == end;
            m_offset = start;
        }
        long zone = m_offset;
        // Asked for the single time when the hour has no common offset; if that fails as well, Qt
        // does the whole conversion.
        if (!m_known && !offset(seconds, zone))
            return utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        // Local seconds are treated as if they were UTC, which turns the rest into plain division.
        // 86399 with an offset of 3600 gives 89999, so day 1 and second 3599: 02.01.1970 00:59:59.
        // Days are rounded down like the hours above.
        const qint64 local = seconds + zone;
        const qint64 days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
        const int second = int(local - days * 86400);
        int year = 0, month = 0, day = 0;
        QDate(1970, 1, 1).addDays(days).getDate(&year, &month, &day);
        // The writer below puts out two digits for the century and two for the year, so a year
        // outside this range goes to Qt.
        if (year < 1 || year > 9999)
            return utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        // Exactly 19 characters, "dd.MM.yyyy hh:mm:ss". The string starts uninitialised, so the
        // calls of two() have to fill every place: 3+3+2+3+3+3+2 = 19.
        QString out(19, Qt::Uninitialized);
        QChar* c = out.data();
        // Writes a number below 100 as two digits and moves c on; a separator of 0 means none, as
        // between the halves of the year and at the end.
        const auto two = [&c](int v, char after) {
            *c++ = QLatin1Char(char('0' + v / 10));
            *c++ = QLatin1Char(char('0' + v % 10));
            if (after)
                *c++ = QLatin1Char(after);
        };
        two(day, '.');
        two(month, '.');
        two(year / 100, 0);
        two(year % 100, ' ');
        two(second / 3600, ':');
        two(second / 60 % 60, ':');
        two(second % 60, 0);
        return out;
    }

private:
    static bool offset(qint64 seconds, long& out)
    {
        const time_t t = time_t(seconds);
        struct tm local;
        if (!localtime_r(&t, &local))
            return false;
        // tm_gmtoff is the offset in seconds east of UTC, summer time included. It is an extension
        // of glibc and the BSDs, not of standard C.
        out = local.tm_gmtoff;
        return true;
    }

    // A value no real hour reaches, so the first call is sure to look the offset up.
    qint64 m_hour = std::numeric_limits<qint64>::min();
    long m_offset = 0;
    bool m_known = false;
};

Banknote noteOf(const QVariant& name, const QVariant& currency, const QVariant& nominal)
{
    Banknote b;
    b.setType(name.toString());
    b.setCurrencyId(currency.toInt());
    b.setNominal(nominal.toDouble());
    return b;
}

} // namespace

// Reads the statement for due payments. If the resource cannot be opened, m_dueQuery stays empty
// and getPaymentsToCheck answers -1 as if nothing were due, with no entry in the log.
DbPayController::DbPayController()
    : m_demo(false)
{
    QFile f(QString::fromLatin1(DueQueryResource));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QByteArray bytes = f.readAll();
    // Text after the first zero byte is cut off, so that it does not become part of the statement.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    m_dueQuery = QString::fromLatin1(bytes);
}

DbPayController::~DbPayController() {}

// Takes effect for states written from now on; rows stored before keep theirs until
// setAllPaymentStates or another state change writes them.
void DbPayController::setDemoMode(bool on)
{
    m_demo = on;
}

bool DbPayController::demoMode()
{
    return m_demo;
}

// ======================================================================
// Payments, states and sessions

DbPayController::RowRead DbPayController::readStateAndCheck(qlonglong ptId, int& state, bool& onlyCheck,
                                                            QString* error)
{
    // Tells three cases apart: found, no such payment, and query failed. state and onlyCheck are
    // written just for a found row, so callers must give them a start value. The error text is
    // optional.
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectStateAndCheck));
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return RowFailed;
    }
    if (!q.next())
        return RowMissing;
    state = PaymentState::getStateId(q.value(0).toString());
    onlyCheck = isCheckText(q.value(1));
    return RowFound;
}

// In demo mode a payment that would become ready for the server is stored as PsDemo instead, so it
// is not sent. A pure check stays ServerOk, and states other than ServerOk pass through unchanged
// in either mode.
int DbPayController::stateToWrite(int stateId, RowRead row, bool onlyCheck) const
{
    // A row that cannot be read counts as not check-only.
    if (m_demo && stateId == PaymentState::ServerOk && !(row == RowFound && onlyCheck))
        return PaymentState::PsDemo;
    return stateId;
}

// A repeat is counted when the payment was pending and stays pending, that is, when a try led to
// no result. Leaving or entering the pending group gives 0, and so does a row that was not read or
// whose stored state is unknown.
int DbPayController::repeatIncrement(int storedState, RowRead row, int newState) const
{
    if (row != RowFound || storedState == PaymentState::Unknown)
        return 0;
    return PaymentState::getProcessStatus(storedState) == PaymentState::Pending
                   && PaymentState::getProcessStatus(newState) == PaymentState::Pending
               ? 1
               : 0;
}

// Returns the new payment id, or 0 when nothing was stored; ids start at 1, so 0 is free for that.
// The id is read, the hash computed and the row inserted under one write lock, so two callers
// cannot get the same id.
qulonglong DbPayController::addPayment(const Provider& provider, double amount, double commission,
                                       qulonglong sessionId, bool onlyCheck)
{
    Payment payment;
    payment.provider = provider;
    payment.amount = amount;
    payment.commission = commission;
    // The fields are stored as text inside the payment, so a later change of the catalogue does
    // not alter what the customer entered. parseDataFields reads them back.
    payment.data = Payment::makeDataText(provider.fields);

    int state = PaymentState::ServerOk;
    // The test for zero comes first and also holds in demo mode: a payment of nothing becomes
    // PsZeroAmount whether or not it is a check. Both amount and commission must be zero, and one
    // provider is exempt.
    if (amount == 0.0 && commission == 0.0 && provider.id != QLatin1String(ZeroAmountExempt))
        state = PaymentState::PsZeroAmount;
    else if (m_demo && !onlyCheck)
        state = PaymentState::PsDemo;

    QSqlDatabase db = baseDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        SqlStore::writeFailed(this, QStringLiteral("addPayment"), QStringLiteral("error in addPayment: ") + error);
        return 0;
    }
    {
        QSqlQuery q(db);
        // Placeholder rows count too, which is how setMaxPaymentId moves the numbering. Returning
        // from here rolls the transaction back through the destructor of tx.
        if (!q.exec(QLatin1String(SelectMaxPtId)) || !q.next()) {
            writeToLog(QStringLiteral("error find max ptId in addPayment: ") + q.lastError().text(), CcDebug);
            return 0;
        }
        // An empty table gives NULL, which reads as 0, so the first payment gets id 1; with 41 as
        // the highest the next is 42.
        payment.id = q.value(0).toLongLong() + 1;
    }
    // Must follow the assignment of the id and of the amounts and come before the insert.
    // changePaymentStateAndAmount computes the hash anew when the amounts change.
    payment.fillHash();

    {
        QSqlQuery q(db);
        q.prepare(QLatin1String(InsertPayment));
        q.bindValue(QStringLiteral(":ptId"), payment.id);
        q.bindValue(QStringLiteral(":state"), PaymentState::getStateName(state));
        q.bindValue(QStringLiteral(":data"), payment.data);
        q.bindValue(QStringLiteral(":providerId"), provider.id);
        q.bindValue(QStringLiteral(":amount"), amount);
        q.bindValue(QStringLiteral(":onlyCheck"), checkText(onlyCheck));
        q.bindValue(QStringLiteral(":commission"), commission);
        q.bindValue(QStringLiteral(":sesid"), sessionId);
        q.bindValue(QStringLiteral(":hash"), payment.hash);
        if (!q.exec()) {
            SqlStore::writeFailed(this, QStringLiteral("addPayment"), QStringLiteral("error in addPayment: ") + q.lastError().text());
            return 0;
        }
    }
    // Until here other connections do not see the row. A failed commit is reported as 0, like the
    // other failures, and the destructor takes the insert back.
    if (!tx.commit(error)) {
        SqlStore::writeFailed(this, QStringLiteral("addPayment"), QStringLiteral("error in addPayment: ") + error);
        return 0;
    }
    SqlStore::writeDone(QStringLiteral("addPayment"));

    // After the commit and in the other database: the counter is a convenience, and its failure is
    // logged without touching the payment or its id. Checks do not count as use of a provider.
    if (!onlyCheck)
        countFavouriteProvider(provider.id);
    return qulonglong(payment.id);
}

// Raises the provider's counter, or starts it at 1. It has no result, since the caller has nothing
// to undo when it fails.
void DbPayController::countFavouriteProvider(const QString& providerId)
{
    QSqlDatabase db = staticDb();
    QSqlQuery q(db);
    q.prepare(QLatin1String(CountFavProvider));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec() || !q.next()) {
        writeToLog(QStringLiteral("queryFavProv: ") + q.lastError().text(), CcDebug);
        return;
    }
    const int count = q.value(0).toInt();
    // Ends the read before the write: a select still open would hold its lock on the database
    // while the update asks for a stronger one.
    q.finish();
    QSqlQuery w(db);
    if (count == 0) {
        writeToLog(QStringLiteral("queryFavProv: provider not present in favProvider"), CcDebug);
        w.prepare(QLatin1String(InsertFavProvider));
        w.bindValue(QStringLiteral(":id"), providerId);
        if (w.exec())
            writeToLog(QStringLiteral("updateFavProv: provider added"), CcDebug);
        else
            writeToLog(QStringLiteral("updateFavProv: ") + w.lastError().text(), CcDebug);
        return;
    }
    w.prepare(QLatin1String(RaiseFavProvider));
    w.bindValue(QStringLiteral(":id"), providerId);
    if (!w.exec())
        writeToLog(QStringLiteral("updateFavProv: ") + w.lastError().text(), CcDebug);
}

// For the result of a try: pending to pending raises repeatCount by one.
int DbPayController::changePaymentState(qlonglong ptId, int stateId)
{
    return writePaymentState(ptId, stateId, true);
}

// For setting a state without counting a try. The times of the last change and the last try are
// stamped just the same.
int DbPayController::stampPaymentState(qlonglong ptId, int stateId)
{
    return writePaymentState(ptId, stateId, false);
}

// Reads the row first, because both the demo rule and the count of repeats depend on what is
// stored. If that read fails the update is still attempted, with no repeat counted and the payment
// taken as not check-only.
int DbPayController::writePaymentState(qlonglong ptId, int stateId, bool countRepeat)
{
    int stored = PaymentState::Unknown;
    bool onlyCheck = false;
    const RowRead row = readStateAndCheck(ptId, stored, onlyCheck);
    const int inc = countRepeat ? repeatIncrement(stored, row, stateId) : 0;
    const QString name = PaymentState::getStateName(stateToWrite(stateId, row, onlyCheck));

    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(UpdateState));
    q.bindValue(QStringLiteral(":state"), name);
    q.bindValue(QStringLiteral(":inc"), inc);
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        SqlStore::writeFailed(this, QStringLiteral("changePaymentState"),
                    QStringLiteral("changePaymentState(qlonglong tarvik_pt_id,QString status) error: ") + q.lastError().text());
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("changePaymentState"));
    // No such payment is logged but still answered with 0; -1 is kept for a statement that failed.
    // Callers cannot tell from the result that the id was unknown.
    if (q.numRowsAffected() == 0) {
        writeToLog(QStringLiteral("changePaymentState: no payment ptId=%1").arg(ptId), CcDebug);
        return 0;
    }
    writeToLog(QStringLiteral("state_id=") + name + QStringLiteral(" ptId=") + QString::number(ptId), CcDebug);
    return 0;
}

// In the answer, id is the number this program gave the payment and ptId the one the server gave
// it. The first finds the row, the second is stored as serverId, after which the payment no longer
// counts as unsent.
int DbPayController::changePaymentStateFromServer(const PaymentTag& answer, int stateId)
{
    const qlonglong ptId = qlonglong(answer.id);
    int stored = PaymentState::Unknown;
    bool onlyCheck = false;
    const RowRead row = readStateAndCheck(ptId, stored, onlyCheck);
    // Compares with the state that was asked for, not with the one the demo rule may put in its
    // place.
    const int inc = repeatIncrement(stored, row, stateId);

    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(UpdateStateFromServer));
    q.bindValue(QStringLiteral(":state"), PaymentState::getStateName(stateToWrite(stateId, row, onlyCheck)));
    q.bindValue(QStringLiteral(":serverId"), answer.ptId);
    q.bindValue(QStringLiteral(":attributes"), answer.parameters);
    // The column takes no NULL: an answer without the flag stores the empty text.
    q.bindValue(QStringLiteral(":fatal"), answer.resultFatal.isNull() ? QStringLiteral("") : answer.resultFatal);
    q.bindValue(QStringLiteral(":inc"), inc);
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        SqlStore::writeFailed(this, QStringLiteral("changePaymentStateFromServer"),
                    QStringLiteral("changePaymentStateFromServer error: ") + q.lastError().text());
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("changePaymentStateFromServer"));
    if (q.numRowsAffected() == 0)
        writeToLog(QStringLiteral("changePaymentStateFromServer: no payment ptId=%1").arg(ptId), CcDebug);
    return 0;
}

int DbPayController::changePaymentStateAndAmount(qlonglong ptId, int stateId, double amount, double commission)
{
    const QString prefix = QStringLiteral("changePaymentStateAndAmount(qlonglong tarvik_pt_id,QString status) error: ");
    Payment payment;
    QString error;
    // The whole record is needed, since fillHash works on the payment as a whole. The true asks
    // for the stored fields alone and saves the catalogue look-ups of getProvider.
    const RowRead row = readPayment(payment, qulonglong(ptId), true, &error);
    if (row == RowFailed) {
        writeToLog(prefix + error, CcDebug);
        return -1;
    }
    if (row == RowMissing) {
        // A hash of an empty record would later refuse the payment as altered.
        writeToLog(QStringLiteral("changePaymentStateAndAmount: no payment ptId=%1").arg(ptId), CcDebug);
        return 0;
    }
    payment.amount = amount;
    payment.commission = commission;
    // Must come after both amounts are set: with the old ones the stored hash would not fit the
    // new row, and the payment would be taken for altered.
    payment.fillHash();
    const QString name = PaymentState::getStateName(stateToWrite(stateId, row, payment.onlyCheck));

    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(UpdateStateAndAmount));
    q.bindValue(QStringLiteral(":state"), name);
    q.bindValue(QStringLiteral(":amount"), amount);
    q.bindValue(QStringLiteral(":commission"), commission);
    q.bindValue(QStringLiteral(":hash"), payment.hash);
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        SqlStore::writeFailed(this, QStringLiteral("changePaymentStateAndAmount"), prefix + q.lastError().text());
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("changePaymentStateAndAmount"));
    writeToLog(QStringLiteral("state_id=") + name + QStringLiteral(" ptId=") + QString::number(ptId), CcDebug);
    return 0;
}

// Puts the stored payments back to ready for the server, or to PsDemo in demo mode, without regard
// to their present state or to onlyCheck. state_update is not stamped. Success is 1 here, not 0.
int DbPayController::setAllPaymentStates()
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(UpdateAllStates));
    q.bindValue(QStringLiteral(":state"),
                PaymentState::getStateName(m_demo ? PaymentState::PsDemo : PaymentState::ServerOk));
    q.bindValue(QStringLiteral(":placeholder"), PaymentState::getStateName(PaymentState::initMaxId));
    return SqlStore::execWrite(this, q, "setAllPaymentStates") ? 1 : -1;
}

// Makes the numbering go on after a given id by storing a placeholder with it: after "500" the
// next payment gets 501, provided no higher id is stored. The text may have blanks around it; a
// text that is no number, and a number below 1, are refused with -1.
int DbPayController::setMaxPaymentId(const QString& id)
{
    bool ok = false;
    const qlonglong value = id.trimmed().toLongLong(&ok);
    if (!ok || value < 1) {
        writeToLog(QStringLiteral("setMaxPaymentId: not a payment id: ") + id, CcDebug);
        return -1;
    }
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(InsertPlaceholder));
    q.bindValue(QStringLiteral(":ptId"), value);
    q.bindValue(QStringLiteral(":state"), PaymentState::getStateName(PaymentState::initMaxId));
    q.bindValue(QStringLiteral(":providerId"), QLatin1String(PlaceholderProvider));
    return SqlStore::execWrite(this, q, "setMaxPaymentId") ? 0 : -1;
}

// Three answers: the number as text, an empty text with 0 when the table has no rows, and "0" with
// -1 when the query failed. Placeholder rows count, so the result can be an id that belongs to no
// payment.
int DbPayController::getMaxPaymentId(QString& out)
{
    out.clear();
    QSqlQuery q(baseDb());
    if (!q.exec(QLatin1String(SelectMaxPtId))) {
        out = QStringLiteral("0");
        return -1;
    }
    if (q.next() && !q.value(0).isNull())
        out = QString::number(q.value(0).toLongLong());
    return 0;
}

// Lets a payment be tried as if it were new, without changing its state.
int DbPayController::resetPaymentRepeat(qlonglong ptId)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(ResetRepeat));
    q.bindValue(QStringLiteral(":ptId"), ptId);
    return SqlStore::execWrite(this, q, "resetPaymentRepeat") ? 0 : -1;
}

// The status object is kept as one text in errorMsg, in the form saveObject gives;
// getResponsePaymentStatus and the searches parse that same text, so both sides have to agree on
// the form.
int DbPayController::setResponsePaymentStatus(qlonglong ptId, const ResponsePaymentStatus& status)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(UpdateResponseStatus));
    q.bindValue(QStringLiteral(":status"), status.saveObject());
    q.bindValue(QStringLiteral(":ptId"), ptId);
    return SqlStore::execWrite(this, q, "setResponsePaymentStatus") ? 0 : -1;
}

// out is reset on every -1, so a caller that ignores the result does not go on with values from an
// earlier payment.
int DbPayController::getResponsePaymentStatus(qlonglong ptId, ResponsePaymentStatus& out)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectResponseStatus));
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getResponsePaymentStatus ") + q.lastError().text(), CcDebug);
        out.reset();
        return -1;
    }
    if (!q.next()) {
        out.reset();
        return -1;
    }
    out.loadObject(q.value(0).toString());
    return 0;
}

QString DbPayController::getResponsePaymentStatusDescription(qlonglong ptId)
{
    ResponsePaymentStatus status;
    // The result can be left out of account here, because a failure leaves the status reset and
    // the description is then that of an empty status.
    getResponsePaymentStatus(ptId, status);
    return status.getDescrString();
}

// Unknown stands for a missing payment and for a failed query alike; just the failure is logged.
int DbPayController::getPaymentState(qlonglong ptId)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectState));
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getPaymentState ") + q.lastError().text(), CcDebug);
        return PaymentState::Unknown;
    }
    if (!q.next())
        return PaymentState::Unknown;
    return PaymentState::getStateId(q.value(0).toString());
}

// Reduces the state to what the wait for a check needs: 1 for checked, -1 for a state of the error
// group, 0 for the rest.
int DbPayController::getPaymentProcessStatus(qlonglong ptId)
{
    const int state = getPaymentState(ptId);
    if (state == PaymentState::PsChecked)
        return 1;
    if (PaymentState::getProcessStatus(state) == PaymentState::Error)
        return -1;
    return 0;
}

// 1 with the value, or -1 with out left as the caller had it; the two causes of -1, no row and a
// failed query, are not told apart.
int DbPayController::getPaymentCommission(qlonglong ptId, double& out)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectCommission));
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec() || !q.next())
        return -1;
    out = q.value(0).toDouble();
    return 1;
}

// The row is created with its state alone. The result is the new session's id, or 0 when the
// insert failed.
qulonglong DbPayController::getNewSession()
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(InsertSession));
    q.bindValue(QStringLiteral(":state"), QLatin1String(SessionActive));
    if (!q.exec()) {
        SqlStore::writeFailed(this, QStringLiteral("getNewSession"), QStringLiteral("getNewSession: ") + q.lastError().text());
        return 0;
    }
    SqlStore::writeDone(QStringLiteral("getNewSession"));
    // The row's own id, whoever else inserts at the same time.
    return q.lastInsertId().toULongLong();
}

// Stores the money left over along with the end of the session. There is no test of the present
// state, so closing a session again overwrites remains and end time, and an unknown id still gives
// true.
bool DbPayController::closeSession(qlonglong sessionId, double remains)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(CloseSession));
    q.bindValue(QStringLiteral(":state"), QLatin1String(SessionClosed));
    q.bindValue(QStringLiteral(":remains"), remains);
    q.bindValue(QStringLiteral(":sesid"), sessionId);
    if (!q.exec()) {
        SqlStore::writeFailed(this, QStringLiteral("closeSession"), QStringLiteral("closeSession: ") + q.lastError().text());
        return false;
    }
    SqlStore::writeDone(QStringLiteral("closeSession"));
    return true;
}

// 1 with the state as stored text, 0 with an empty text when there is no such session, -1 when the
// query failed.
int DbPayController::getSessionState(qlonglong sessionId, QString& state)
{
    state.clear();
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectSessionState));
    q.bindValue(QStringLiteral(":sesid"), sessionId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getSessionState: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    if (!q.next())
        return 0;
    state = q.value(0).toString();
    return 1;
}

// Gives the notes a customer put in, grouped by box id. The statement has already summed equal
// notes, so a note type appears once per box: two operations of 1 and 3 equal notes come back as a
// count of 4.
int DbPayController::getSessionInsertedNotes(qlonglong sessionId, QMap<int, BanknoteCountList>& out)
{
    out.clear();
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectSessionInserted));
    q.bindValue(QStringLiteral(":sesid"), sessionId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getSessionInsertedNotes: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    while (q.next()) {
        Banknote note(Banknote::Note, q.value(2).toDouble(), q.value(3).toInt());
        note.setType(q.value(1).toString());
        out[q.value(0).toInt()].append(BanknoteCount(note, q.value(4).toInt()));
    }
    return 0;
}

// Finds sessions still open in which nothing happened: no note operation and no payment of
// whatever kind refers to them.
int DbPayController::getEmptyOpenSessions(QList<qlonglong>& out)
{
    out.clear();
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectEmptyOpenSessions));
    q.bindValue(QStringLiteral(":state"), QLatin1String(SessionActive));
    if (!q.exec()) {
        writeToLog(QStringLiteral("getEmptyOpenSessions: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    while (q.next())
        out << q.value(0).toLongLong();
    return 0;
}

// out is cleared first, so it is empty on failure as well. An empty list with 0 means that the
// session has no real payments.
int DbPayController::getSessionPayments(qlonglong sessionId, QList<SessionPayment>& out)
{
    out.clear();
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectSessionPayments));
    q.bindValue(QStringLiteral(":sesid"), sessionId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getSessionPayments: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    while (q.next()) {
        SessionPayment p;
        p.ptId = q.value(0).toLongLong();
        p.providerId = q.value(1).toString();
        p.stateId = PaymentState::getStateId(q.value(2).toString());
        p.amount = q.value(3).toDouble();
        p.commission = q.value(4).toDouble();
        out << p;
    }
    return 0;
}

// ======================================================================
// Payments due and whole payments

FieldList DbPayController::parseDataFields(const QString& data)
{
    // Takes name and text of each "field" element under the root. Text that is not XML, the empty
    // data of a placeholder row included, gives an empty list and no error.
    FieldList fields;
    const QDomDocument doc = parseXml(data);
    const QDomNodeList nodes = doc.documentElement().elementsByTagName(QStringLiteral("field"));
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        fields << storedField(e.attribute(QStringLiteral("name")), e.text());
    }
    return fields;
}

// Fetches one due payment per call, and does not mark it: unless its state or its last try is
// written afterwards, the next call can return the same one. 1 means found; -1 covers nothing due,
// a failed query and a missing statement.
int DbPayController::getPaymentsToCheck(Payment& out)
{
    QSqlQuery q(baseDb());
    q.setForwardOnly(true);
    if (m_dueQuery.isEmpty() || !q.exec(m_dueQuery) || !q.next())
        return -1;
    // Columns are found by name because the statement comes from the resource and can list them in
    // an order of its own. The commission may be absent from it and is then left as it was in out.
    const QSqlRecord r = q.record();
    out.id = q.value(r.indexOf(QStringLiteral("ptId"))).toLongLong();
    out.provider.id = q.value(r.indexOf(QStringLiteral("providerId"))).toString();
    out.data = q.value(r.indexOf(QStringLiteral("data"))).toString();
    out.provider.fields = parseDataFields(out.data);
    out.amount = q.value(r.indexOf(QStringLiteral("amount"))).toDouble();
    out.state = PaymentState::getStateId(q.value(r.indexOf(QStringLiteral("state_id"))).toString());
    out.onlyCheck = isCheckText(q.value(r.indexOf(QStringLiteral("onlyCheck"))));
    out.postDate = SqlStore::dbTime(q.value(r.indexOf(QStringLiteral("post_date"))));
    out.hash = q.value(r.indexOf(QStringLiteral("hash"))).toString();
    // The hash covers the commission, so the gateway needs it to verify the row.
    const int commission = r.indexOf(QStringLiteral("commission"));
    if (commission >= 0)
        out.commission = q.value(commission).toDouble();
    // clockSetBack comes from the statement and is true for a row whose times lie ahead of the
    // clock. The id is remembered, so a payment that stays due does not fill the log with the same
    // warning.
    if (q.value(r.indexOf(QStringLiteral("clockSetBack"))).toBool() && !m_aheadLogged.contains(out.id)) {
        m_aheadLogged.insert(out.id);
        writeToLog(QStringLiteral("clock set back: payment %1 posted %2, last tried %3, later than now: due from now")
                       .arg(out.id)
                       .arg(q.value(r.indexOf(QStringLiteral("post_date"))).toString(),
                            q.value(r.indexOf(QStringLiteral("lastRepeat"))).toString()),
                   CcWarning);
    }
    // Closes the select before the caller begins to write the payment's new state.
    q.finish();
    return 1;
}

// Common reader of a whole payment. With fieldsOnly the provider holds its id and the stored
// fields; without it, the provider is loaded from the catalogue and the stored values are laid
// over its fields. out is changed for a found row and for nothing else.
DbPayController::RowRead DbPayController::readPayment(Payment& out, qulonglong ptId, bool fieldsOnly,
                                                      QString* error)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectPayment));
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return RowFailed;
    }
    if (!q.next())
        return RowMissing;

    const QString providerId = q.value(1).toString();
    const QString data = q.value(2).toString();
    // Works on a copy that starts from the caller's object, so members that the row does not
    // supply keep their values.
    Payment p = out;
    p.id = q.value(0).toLongLong();
    if (!fieldsOnly)
        p.provider = getProvider(providerId);
    // Set again on purpose: for a provider no longer in the catalogue getProvider returns an empty
    // one, and the payment would lose its provider id.
    p.provider.id = providerId;
    p.amount = q.value(3).toDouble();
    p.state = PaymentState::getStateId(q.value(4).toString());
    p.onlyCheck = isCheckText(q.value(5));
    p.postDate = SqlStore::dbTime(q.value(6));
    p.hash = q.value(7).toString();
    p.commission = q.value(8).toDouble();
    p.responseStatus = q.value(9).toString();
    p.sessionId = q.value(10).toLongLong();
    p.data = data;

    const FieldList stored = parseDataFields(data);
    if (fieldsOnly) {
        p.provider.fields = stored;
    } else {
        // A stored value goes into the catalogue field of the same name, which keeps caption, type
        // and limits. A stored field the catalogue does not know is added at the end, so nothing
        // the customer entered is lost. With catalogue fields a and b and stored fields b and c
        // the result is a, b with its value, and c.
        for (const Field& s : stored) {
            bool matched = false;
            for (Field& f : p.provider.fields) {
                if (f.name == s.name) {
                    f.userValue = s.userValue;
                    matched = true;
                    break;
                }
            }
            if (!matched)
                p.provider.fields << s;
        }
    }
    out = p;
    return RowFound;
}

// Reduces the three cases to 1 for found and -1 for the other two, without logging the error text.
int DbPayController::getPaymentTransaction(Payment& out, qulonglong ptId, bool fieldsOnly)
{
    return readPayment(out, ptId, fieldsOnly, nullptr) == RowFound ? 1 : -1;
}

// ======================================================================
// Search, counts and attributes

int DbPayController::findOkPayment(const QString& providerIds, const QString& text, Payment& out)
{
    // Finds the newest successful payment of the given providers whose data contains the text. -10
    // means no such payment, no provider id or a failed query; once one is found, the result is
    // that of getPaymentTransaction.
    const QStringList ids = splitQuotedIds(providerIds);
    if (ids.isEmpty())
        return -10;
    QSqlQuery q(baseDb());
    q.prepare(QString::fromLatin1(SelectOkPayment).arg(placeholders(ids.size())));
    // Positions follow the statement: 0 is the state, then the ids, then the text. With two ids
    // these are 0, 1 and 2, and 3.
    q.bindValue(0, PaymentState::getStateName(PaymentState::PsOk));
    for (int i = 0; i < ids.size(); ++i)
        q.bindValue(i + 1, ids.at(i));
    q.bindValue(ids.size() + 1, text);
    if (!q.exec() || !q.next())
        return -10;
    const qulonglong id = q.value(0).toULongLong();
    // The select is closed before the payment itself is read with a second query.
    q.finish();
    return getPaymentTransaction(out, id, true);
}

// Search by text or id with optional limits: status 1 keeps the states of the error group, 2 those
// still pending, other values set no limit. An invalid date leaves its side open. A failed query
// gives an empty list and a log entry.
FoundPaymentList DbPayController::findPayment(const QString& text, const int& statusFilter, QDate from, QDate to)
{
    FoundPaymentList found;
    QStringList states;
    if (statusFilter == 1 || statusFilter == 2)
        states = PaymentState::getStateNamesForStatus(statusFilter == 1 ? PaymentState::Error
                                                                        : PaymentState::Pending);
    QString conditions;
    if (!states.isEmpty())
        conditions += QStringLiteral(" AND state_id IN (%1)").arg(placeholders(states.size()));
    // The chosen days are local days; post_date holds UTC.
    if (from.isValid())
        conditions += QStringLiteral(" AND post_date >= ?");
    // The last day is included by asking for times before the start of the day after it. At UTC+3
    // a last day of 5 March becomes "before 5 March 21:00:00" UTC. The comparison is one of texts,
    // which works because the format has fixed width and goes from year to second.
    if (to.isValid())
        conditions += QStringLiteral(" AND post_date < ?");

    QSqlQuery q(baseDb());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SelectFoundPayments).arg(conditions));
    // The values go in by position, so this order has to be the one in which the conditions were
    // added: text twice, states, first day, last day.
    int pos = 0;
    q.bindValue(pos++, text);
    q.bindValue(pos++, text);
    for (const QString& s : states)
        q.bindValue(pos++, s);
    if (from.isValid())
        q.bindValue(pos++, QDateTime(from, QTime(0, 0), Qt::LocalTime).toUTC().toString(QLatin1String(DbTimeText)));
    if (to.isValid())
        q.bindValue(pos++,
                    QDateTime(to.addDays(1), QTime(0, 0), Qt::LocalTime).toUTC().toString(QLatin1String(DbTimeText)));
    if (!q.exec()) {
        writeToLog(QStringLiteral("findPayment error: ") + q.lastError().text(), CcDebug);
        return found;
    }
    // A year's search reads a hundred thousand rows: the zone and each status
    // text are read once; the data texts are kept as stored and read into
    // fields by the rows drawn.
    LocalTimeWriter times;
    QHash<QString, QString> statuses;
    QHash<double, QString> amounts;
    while (q.next()) {
        // The row is added first and filled in place, which saves a copy per payment. The
        // reference is good until the next append.
        found.append(FoundPayment());
        FoundPayment& p = found.last();
        p.id = q.value(0).toString();
        p.provider = q.value(1).toString();
        p.data = q.value(2).toString();
        const QVariant amount = q.value(3);
        // Just amounts the driver delivers as floating point go through the store of texts; other
        // types are turned into text directly.
        if (amount.userType() == QMetaType::Double) {
            // Few amounts recur over many payments: each is written once.
            auto text = amounts.constFind(amount.toDouble());
            if (text == amounts.constEnd())
                text = amounts.insert(amount.toDouble(), amount.toString());
            p.amount = *text;
        } else {
            p.amount = amount.toString();
        }
        p.date = times.text(SqlStore::dbTime(q.value(4)));
        p.state = q.value(5).toString();
        const QString statusText = q.value(6).toString();
        // Keyed by the raw stored text, so a status shared by many payments is parsed once. The
        // result has the form "code: description".
        auto status = statuses.constFind(statusText);
        if (status == statuses.constEnd()) {
            const ResponsePaymentStatus s(statusText);
            status = statuses.insert(statusText, s.getCodeString() + QStringLiteral(": ") + s.getDescrString());
        }
        p.status = *status;
    }
    return found;
}

// -1 is a failed query, -2 a table without real payments. monitoringSent is filled here, which
// readPayment does not do; in return, response status and session are left alone.
int DbPayController::getLastPayment(Payment& out)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectLastPayment));
    q.bindValue(QStringLiteral(":placeholder"), QLatin1String(PlaceholderProvider));
    if (!q.exec())
        return -1;
    if (!q.next())
        return -2;
    out.id = q.value(0).toLongLong();
    out.provider.id = q.value(1).toString();
    out.data = q.value(2).toString();
    out.provider.fields = parseDataFields(out.data);
    out.amount = q.value(3).toDouble();
    out.state = PaymentState::getStateId(q.value(4).toString());
    out.onlyCheck = isCheckText(q.value(5));
    out.postDate = SqlStore::dbTime(q.value(6));
    out.hash = q.value(7).toString();
    out.commission = q.value(8).toDouble();
    out.monitoringSent = int(q.value(9).toDouble());
    return 1;
}

// Splits names such as X.Print.Text.Receipt.Line into the action Print, the type Text and the name
// Receipt.Line; the third part takes everything after the third dot, line breaks included. A name
// of another form is kept whole, with no action and no type set here.
PaymentAttributeList DbPayController::parseAttributes(const QString& text)
{
    static const QRegularExpression fullName(QStringLiteral("^X\\.(\\w+)\\.(\\w+)\\.(.*)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    PaymentAttributeList list;
    const QDomDocument doc = parseXml(text);
    const QDomNodeList nodes = doc.documentElement().elementsByTagName(QStringLiteral("parameter"));
    for (int i = 0; i < nodes.count(); ++i) {
        const QDomElement e = nodes.at(i).toElement();
        PaymentAttribute a;
        a.setName(e.attribute(QStringLiteral("name")));
        a.setValue(e.text());
        const QRegularExpressionMatch m = fullName.match(a.name());
        if (m.hasMatch()) {
            const QString action = m.captured(1);
            const QString type = m.captured(2);
            // Action and type are recognised without regard to case. A word that is not known
            // still gives an entry, as NoAction or Other, so an attribute from the server is not
            // dropped.
            if (action.compare(QLatin1String("Show"), Qt::CaseInsensitive) == 0)
                a.addAction(PaymentAttribute::Show);
            else if (action.compare(QLatin1String("Print"), Qt::CaseInsensitive) == 0)
                a.addAction(PaymentAttribute::Print);
            else if (action.compare(QLatin1String("Select"), Qt::CaseInsensitive) == 0)
                a.addAction(PaymentAttribute::Select);
            else
                a.addAction(PaymentAttribute::NoAction);
            if (type.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
                a.setType(PaymentAttribute::Text);
            else if (type.compare(QLatin1String("Object"), Qt::CaseInsensitive) == 0)
                a.setType(PaymentAttribute::Object);
            else
                a.setType(PaymentAttribute::Other);
            a.setName(m.captured(3));
        }
        list << a;
    }
    return list;
}

// An empty list can mean no attributes, no such payment or a failed query; the last two are
// logged.
PaymentAttributeList DbPayController::getAttributesById(qlonglong ptId)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectAttributes));
    q.bindValue(QStringLiteral(":ptId"), ptId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getAttributesById") + q.lastError().text(), CcDebug);
        return PaymentAttributeList();
    }
    if (!q.next()) {
        writeToLog(QStringLiteral("getAttributesById empty result set"), CcDebug);
        return PaymentAttributeList();
    }
    return parseAttributes(q.value(0).toString());
}

// Common counter for the two methods below. operation is used in the log alone. An error counts as
// 0, so a result of 0 does not prove that there are none.
int DbPayController::countInStates(const char* operation, qlonglong afterId, int processStatus)
{
    const QStringList states = PaymentState::getStateNamesForStatus(processStatus);
    // A group without states would give IN () with nothing to match, so the answer is known
    // without a query.
    if (states.isEmpty())
        return 0;
    QSqlQuery q(baseDb());
    q.prepare(QString::fromLatin1(CountInStates).arg(placeholders(states.size())));
    q.bindValue(0, afterId);
    for (int i = 0; i < states.size(); ++i)
        q.bindValue(i + 1, states.at(i));
    if (!q.exec() || !q.next()) {
        writeToLog(QLatin1String(operation) + QStringLiteral(" error: ") + q.lastError().text(), CcDebug);
        return 0;
    }
    return q.value(0).toInt();
}

int DbPayController::getPaymentErrorCount(qlonglong afterId)
{
    return countInStates("getPaymentErrorCount", afterId, PaymentState::Error);
}

// The same count for payments still on their way to the server.
int DbPayController::getPaymentToPayCount(qlonglong afterId)
{
    return countInStates("getPaymentToPayCount", afterId, PaymentState::Pending);
}

// Whether a payment waits because of the dealer's limit is written inside the stored status text,
// so the rows are narrowed by state in SQL and judged here one by one.
int DbPayController::getDealerBalanceLimitPaymentsCount()
{
    const QStringList states = PaymentState::getStateNamesForStatus(PaymentState::Pending);
    if (states.isEmpty())
        return 0;
    QSqlQuery q(baseDb());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SelectDealerLimitCandidates).arg(placeholders(states.size())));
    for (int i = 0; i < states.size(); ++i)
        q.bindValue(i, states.at(i));
    if (!q.exec()) {
        writeToLog(QStringLiteral("getDealerBalanceLimitPaymentsCount error: ") + q.lastError().text(), CcDebug);
        return 0;
    }
    int count = 0;
    while (q.next()) {
        if (ResponsePaymentStatus(q.value(0).toString()).isDealerBalanceLimitCode())
            ++count;
    }
    return count;
}

// ======================================================================
// Catalogue updates: each replaces its tables inside one transaction, so a
// failed write leaves the old catalogue and the kiosk keeps selling.

namespace {

struct Batch
{
    // Collects rows for execBatch, which wants one list per column instead of one per row. After
    // rows (1, a) and (2, b) values holds [1, 2] and [a, b].
    explicit Batch(int columns) : values(columns) {}
    void add(const QVariantList& row)
    {
        // A row that is too short adds an invalid value, which is stored as NULL, so the columns
        // stay equally long; execBatch needs that. Cells beyond the number of columns are left
        // out.
        for (int i = 0; i < values.size(); ++i)
            values[i] << row.value(i);
    }
    bool isEmpty() const { return values.isEmpty() || values.first().isEmpty(); }
    bool run(const QSqlDatabase& db, const char* sql, QString& error) const
    {
        // Nothing to insert counts as success, so the callers need no test for an empty catalogue
        // part.
        if (isEmpty())
            return true;
        QSqlQuery q(db);
        if (!q.prepare(QLatin1String(sql))) {
            error = q.lastError().text();
            return false;
        }
        // Columns are bound in the order of the question marks, so the order of the values given
        // to add() has to follow the statement.
        for (const QVariantList& column : values)
            q.addBindValue(column);
        return execBatch(q, error);
    }
    QVector<QVariantList> values;
};

// An empty condition empties the table. Table and condition become part of the statement as text;
// the callers below pass constants from this code.
bool deleteRows(const QSqlDatabase& db, const QString& table, const QString& where, QString& error)
{
    QString sql = QStringLiteral("DELETE FROM [%1]").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    error = q.lastError().text();
    return false;
}

} // namespace

// Replaces the whole table; an empty list leaves it empty. The old rates go in the same
// transaction as the new ones come, so a reader on another connection sees the one set or the
// other. Each early return rolls back.
int DbPayController::updateChangeRate(const QList<ChangeRate>& rates)
{
    QSqlDatabase db = staticDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateChangeRate"), QStringLiteral("updateChangeRate error: ") + error);
        return -1;
    }
    if (!deleteRows(db, QStringLiteral("changeRate"), QString(), error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateChangeRate"), QStringLiteral("Delete error: ") + error);
        return -1;
    }
    QSqlQuery q(db);
    // Prepared once and run per rate; each round binds all six values anew, so nothing of the
    // previous rate remains.
    q.prepare(QLatin1String(InsertChangeRate));
    for (const ChangeRate& r : rates) {
        q.bindValue(QStringLiteral(":provider_id"), r.providerId);
        q.bindValue(QStringLiteral(":currency_id"), r.currencyId);
        q.bindValue(QStringLiteral(":pr_currency_id"), r.prCurrencyId);
        q.bindValue(QStringLiteral(":pr_value"), r.prValue);
        q.bindValue(QStringLiteral(":dr_currency_id"), r.drCurrencyId);
        q.bindValue(QStringLiteral(":dr_value"), r.drValue);
        if (!q.exec()) {
            SqlStore::writeFailed(this, QStringLiteral("updateChangeRate"),
                                  QStringLiteral("updateChangeRate error: ") + q.lastError().text());
            return -1;
        }
    }
    // The insert statement is closed before the commit.
    q.finish();
    if (!tx.commit(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateChangeRate"), QStringLiteral("updateChangeRate error: ") + error);
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("updateChangeRate"));
    return 0;
}

// Refused commissions are left out and the rest is stored. Two cases look alike but differ: an
// empty list from the caller clears the table, while a list in which no entry was usable leaves
// the table alone and gives -1.
int DbPayController::updateCommission(const QList<Commission>& commissions)
{
    Batch batch(4);
    for (const Commission& c : commissions) {
        // One charge that is no number, or a negative one, would fail the
        // whole batch and leave every provider without its commission.
        if (!std::isfinite(c.min) || !std::isfinite(c.percent) || !std::isfinite(c.fix) || c.min < 0
            || c.percent < 0 || c.fix < 0) {
            writeToLog(QStringLiteral("updateCommission: commission of provider %1 refused (min %2, percent %3, fix %4)")
                           .arg(c.providerId)
                           .arg(c.min)
                           .arg(c.percent)
                           .arg(c.fix),
                       CcWarning);
            // The provider of a refused entry ends up without a row from that entry, and
            // disableProviders() without arguments switches off providers that have none.
            continue;
        }
        batch.add({c.providerId, c.min, c.percent, c.fix});
    }
    // Nothing left to store: the commissions the kiosk has stay.
    if (batch.isEmpty() && !commissions.isEmpty())
        return -1;

    QSqlDatabase db = staticDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateCommission"), QStringLiteral("updateCommission error: ") + error);
        return -1;
    }
    if (!deleteRows(db, QStringLiteral("commission"), QString(), error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateCommission"), QStringLiteral("Delete error: ") + error);
        return -1;
    }
    if (!batch.run(db, InsertCommission, error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateCommission"), QStringLiteral("updateCommission error: ") + error);
        return -1;
    }
    if (!tx.commit(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateCommission"), QStringLiteral("updateCommission error: ") + error);
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("updateCommission"));
    return 0;
}

// Replaces groups, their relations and their logos. The rows are collected before the transaction
// begins, which keeps the time short during which the write lock is held.
int DbPayController::updateGroup(const QList<Group>& groups)
{
    Batch groupRows(2);
    Batch relations(3);
    Batch logos(3);
    qlonglong relationId = 0;
    for (const Group& g : groups) {
        groupRows.add({g.id, g.name});
        logos.add({g.id, g.logoUrl, g.logoHash});
        // A group with two parents gives two relation rows; one without parents gives none and
        // stays at the top of the tree. The ids of the relations are counted from 1 at each
        // update, as the table is emptied first.
        for (qint64 parent : g.parentIds)
            relations.add({++relationId, g.id, parent});
    }

    QSqlDatabase db = staticDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateGroup"), QStringLiteral("group SQLerror: ") + error);
        return -1;
    }
    // logos is shared with the providers, so just the rows with a group id go; emptying it whole
    // would take the provider logos that updateProvider wrote.
    if (!deleteRows(db, QStringLiteral("providerGroup"), QString(), error)
        || !deleteRows(db, QStringLiteral("grouprel"), QString(), error)
        || !deleteRows(db, QStringLiteral("logos"), QStringLiteral("groupId IS NOT NULL"), error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateGroup"), QStringLiteral("Delete error: ") + error);
        return -1;
    }
    if (!groupRows.run(db, InsertGroup, error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateGroup"), QStringLiteral("group SQLerror: ") + error);
        return -1;
    }
    if (relations.isEmpty()) {
        writeToLog(QStringLiteral("groupPlSQL nothing to add"), CcDebug);
    } else if (!relations.run(db, InsertGroupRel, error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateGroup"), QStringLiteral("groupPlSQL error: ") + error);
        return -1;
    }
    // A failed logo insert is noted under a name of its own and does not stop the update: groups
    // and relations are committed without the logos.
    if (!logos.run(db, InsertGroupLogo, error))
        SqlStore::writeFailed(this, QStringLiteral("updateGroupLogos"), QStringLiteral("groupLogosSQL error: ") + error);
    else
        SqlStore::writeDone(QStringLiteral("updateGroupLogos"));
    if (!tx.commit(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateGroup"), QStringLiteral("group SQLerror: ") + error);
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("updateGroup"));
    return 0;
}

// Replaces the providers and the six sets of rows that hang on them in one transaction. An error
// at whatever step returns -1 and leaves the old catalogue, since the destructor of tx undoes the
// deletes too.
int DbPayController::updateProvider(const QList<Provider>& providers)
{
    Batch providerRows(6), schemes(4), tags(4), groups(2), fields(13), variants(4), logos(3);
    qlonglong schemeId = 0;
    qlonglong tagId = 0;
    for (const Provider& p : providers) {
        providerRows.add({p.id, p.name, p.active ? 1 : 0, QVariant::fromValue<qulonglong>(qulonglong(p.currencyId)),
                          p.minAmount, p.maxAmount});
        logos.add({p.id, p.logoUrl, p.logoHash});
        // The position j is stored as tab_order, so the schemes come back in the order of the
        // list. schemeId starts at 1 and does not repeat within the update, which getProviderList
        // needs to tell scheme rows apart.
        for (int j = 0; j < p.paySchemes.size(); ++j)
            schemes.add({++schemeId, p.id, p.paySchemes.at(j), j});
        for (const ProviderTag& t : p.tags)
            tags.add({++tagId, p.id, t.paySchema, t.flag});
        for (qint64 g : p.groupIds)
            groups.add({p.id, QVariant::fromValue<qulonglong>(qulonglong(g))});
        for (const Field& f : p.fields) {
            fields.add({f.name, p.id, f.caption, f.required, f.number, f.order, f.defaultValue, f.regexp, f.type,
                        f.minLength, f.maxLength, f.mask, f.soundFileName});
            // Variants are tied to their field by field name and provider id together, as two
            // providers can have fields of the same name.
            for (const VarValue& v : f.values)
                variants.add({f.name, p.id, v.key, v.value});
        }
    }

    QSqlDatabase db = staticDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateProvider"), QStringLiteral("providerSQL error:") + error);
        return -1;
    }
    // The tables to empty, with the text that goes to the log if that fails. The rows that refer
    // to a provider are deleted before the provider table itself.
    struct Table { const char* name; const char* where; const char* log; };
    static const Table tables[] = {
        {"logos", "providerId IS NOT NULL", "logos truncated"},
        {"prvGrp", "", "prvGrp truncated"},
        {"payFieldVariant", "", "FieldVariant truncated"},
        {"payField", "", "PayField truncated"},
        {"providerPaySchemas", "", "ProviderPaySchema truncated"},
        {"providerTags", "", "ProviderTags truncated"},
        {"provider", "", "provider truncated"},
    };
    for (const Table& t : tables) {
        if (!deleteRows(db, QLatin1String(t.name), QLatin1String(t.where), error)) {
            SqlStore::writeFailed(this, QStringLiteral("updateProvider"), QStringLiteral("Delete error: ") + error);
            writeToLog(QLatin1String(t.log), CcDebug);
            return -1;
        }
    }
    writeToLog(QStringLiteral("All truncated"), CcDebug);

    // Holds references to the batches above, so the array must not outlive them. The order of the
    // inserts is that of the entries, with the providers first and the rows that refer to them
    // after.
    struct Step { const Batch& batch; const char* sql; const char* done; const char* failed; };
    const Step steps[] = {
        {providerRows, InsertProvider, "providerSQL", "providerSQL error:"},
        {schemes, InsertPaySchema, "providerPaySchema", "providerPaySchemasSQL error: "},
        {tags, InsertTag, "providerTagsSQL", "providerTagsSQL error: "},
        {fields, InsertPayField, "fieldSQL", "fieldSQL error: "},
        {variants, InsertPayFieldVariant, "fieldVariantSQL", "fieldVariantSQL eror: "},
        {groups, InsertPrvGrp, "prvGrpSQL", "prvGrpSQL eror: "},
        {logos, InsertProviderLogo, "providerLogosSQL", "providerLogosSQL eror: "},
    };
    for (const Step& s : steps) {
        // An empty batch passes as done, so a catalogue without tags or logos is no error.
        if (!s.batch.run(db, s.sql, error)) {
            SqlStore::writeFailed(this, QStringLiteral("updateProvider"), QLatin1String(s.failed) + error);
            return -1;
        }
        writeToLog(QLatin1String(s.done), CcDebug);
    }
    if (!tx.commit(error)) {
        SqlStore::writeFailed(this, QStringLiteral("updateProvider"), QStringLiteral("providerSQL error:") + error);
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("updateProvider"));

    // The count confirms the write is visible before the caller goes on.
    for (int i = 0; i < ProviderCountTries; ++i) {
        // Reached after the commit, so what happens from here on does not change the result: the
        // method returns 0 even if the count does not match within the given number of tries. A
        // failed count goes straight to the next try.
        QSqlQuery q(db);
        if (!q.exec(QLatin1String(CountProviders)))
            continue;
        if (q.next() && q.value(0).toInt() == providers.size())
            break;
        // Runs pending events of this thread, so other handlers may be called, and may use the
        // store, before updateProvider returns.
        QCoreApplication::processEvents();
        QThread::msleep(2);
        QThread::msleep(2);
    }
    return 0;
}

// The flag says disable while the column says active, so the value is turned round: true stores 0,
// false stores 1. Ids not in the catalogue change nothing and are no error.
int DbPayController::disableProviders(const QStringList& providerIds, bool disable)
{
    if (providerIds.isEmpty())
        return 0;
    QSqlQuery q(staticDb());
    const QString sql = QString::fromLatin1(DisableListed).arg(placeholders(providerIds.size()));
    q.prepare(sql);
    q.bindValue(0, disable ? 0 : 1);
    for (int i = 0; i < providerIds.size(); ++i)
        q.bindValue(i + 1, providerIds.at(i));
    if (!q.exec()) {
        writeToLog(QStringLiteral("disableProviders error [") + sql + QStringLiteral("]: ") + q.lastError().text(),
                   CcDebug);
        return -1;
    }
    return 0;
}

// Switches off what cannot be priced, the providers without a commission row. It makes sense after
// updateCommission and updateProvider, as the latter writes active anew from its list.
bool DbPayController::disableProviders()
{
    QSqlQuery q(staticDb());
    if (!q.exec(QLatin1String(DisableWithoutCommission))) {
        writeToLog(QStringLiteral("disableProviders error [") + QLatin1String(DisableWithoutCommission)
                       + QStringLiteral("]: ") + q.lastError().text(),
                   CcDebug);
        return false;
    }
    return true;
}

// ======================================================================
// Catalogue queries

int DbPayController::getActiveProviderCount()
{
    // 0 also stands for a failed query, so it does not prove that the catalogue is empty.
    QSqlQuery q(staticDb());
    if (!q.exec(QLatin1String(CountActiveProviders)) || !q.next())
        return 0;
    return q.value(0).toInt();
}

// False for an unknown provider, a switched-off one and a failed query.
bool DbPayController::isProviderActive(const QString& providerId)
{
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectActiveProvider));
    q.bindValue(QStringLiteral(":id"), providerId);
    return q.exec() && q.next();
}

// Asks for one provider by the same rule that the full list of getProviderList follows: active,
// with a scheme and in a group. name is written just when the answer is true.
bool DbPayController::findListedProvider(const QString& providerId, QString& name)
{
    QSqlQuery q(staticDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectListedProvider));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec() || !q.next())
        return false;
    name = q.value(0).toString();
    return true;
}

// Puts a provider together from its tables. Without a provider row the result is an empty
// Provider, which the caller knows by its empty id. If a later part fails, what was read so far is
// returned, so a provider without fields can also be the sign of a failed query.
Provider DbPayController::getProvider(const QString& providerId)
{
    Provider p;
    p.name = QString();
    QSqlDatabase db = staticDb();
    {
        QSqlQuery q(db);
        q.prepare(QLatin1String(SelectProvider));
        q.bindValue(QStringLiteral(":id"), providerId);
        if (!q.exec() || !q.next()) {
            writeToLog(QStringLiteral("queryProv: ") + q.lastError().text(), CcDebug);
            return Provider();
        }
        p.id = q.value(0).toString();
        p.name = q.value(1).toString();
        p.active = q.value(2).toBool();
        p.currencyId = qint64(q.value(3).toInt());
        p.minAmount = q.value(4).toDouble();
        p.maxAmount = q.value(5).toDouble();
    }
    p.paySchemes = getProviderPayScheme(providerId);
    p.groupIds = getProviderGroups(providerId);
    p.tags = getProviderTags(providerId);
    // A provider with an empty name comes back with schemes, groups and tags but without fields.
    if (p.name.isEmpty())
        return p;

    {
        QSqlQuery q(db);
        q.prepare(QLatin1String(SelectPayFields));
        q.bindValue(QStringLiteral(":id"), providerId);
        if (!q.exec()) {
            writeToLog(QStringLiteral("queryPayField: ") + q.lastError().text(), CcDebug);
            return p;
        }
        while (q.next()) {
            // The statement has already chosen by provider id; this compares it once more with the
            // id read from the provider row, without regard to case.
            if (q.value(1).toString().compare(p.id, Qt::CaseInsensitive) != 0)
                continue;
            Field f;
            f.name = q.value(0).toString();
            f.caption = q.value(2).toString();
            f.required = q.value(3).toBool();
            f.number = q.value(4).toBool();
            f.order = q.value(5).toInt();
            f.defaultValue = q.value(6).toString();
            f.regexp = q.value(7).toString();
            f.type = q.value(8).toString();
            f.minLength = q.value(9).toInt();
            f.maxLength = q.value(10).toInt();
            f.mask = q.value(11).toString();
            f.soundFileName = q.value(12).toString();
            p.fields << f;
        }
    }
    {
        QSqlQuery q(db);
        q.prepare(QLatin1String(SelectPayFieldVariants));
        q.bindValue(QStringLiteral(":id"), providerId);
        if (!q.exec()) {
            writeToLog(QStringLiteral("queryPayFieldVariant: ") + q.lastError().text(), CcDebug);
            return p;
        }
        while (q.next()) {
            if (q.value(1).toString().compare(p.id, Qt::CaseInsensitive) != 0)
                continue;
            const QString fieldName = q.value(0).toString();
            // Hands each variant to the first field with that name. The fields must have been read
            // before, and a variant whose field is missing is dropped.
            for (Field& f : p.fields) {
                if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0) {
                    f.values << VarValue(q.value(2).toString(), q.value(3).toString());
                    break;
                }
            }
        }
    }
    return p;
}

// With neither group nor scheme given, one joined query answers; with at least one of them, the
// names are read first and schemes and groups are then added from two further reads. Just id,
// name, schemes and groups are filled, so getProvider is needed for limits and fields.
QList<Provider> DbPayController::getProviderList(const QString& groupId, const QString& paySchema)
{
    QList<Provider> list;
    QSqlDatabase db = staticDb();
    if (groupId.isEmpty() && paySchema.isEmpty()) {
        // Every grouped provider with a scheme (the search's list): one read
        // of providers, schemes and groups together.
        QSqlQuery all(db);
        // Read once front to back: no cached copy of every row.
        all.setForwardOnly(true);
        if (!all.exec(QLatin1String(GroupedProvidersWithDetails)))
            return list;
        // -1 means that no scheme row of the current provider has been seen; the scheme ids that
        // updateProvider writes start at 1, so it cannot be mistaken for one.
        qlonglong block = -1;
        bool firstBlock = false;
        while (all.next()) {
            const QString id = all.value(0).toString();
            // Relies on the rows of a provider lying together: a new id ends the previous
            // provider, and the comparison with the last entry is enough.
            if (list.isEmpty() || list.last().id != id) {
                Provider p;
                p.id = id;
                p.name = all.value(1).toString();
                list << p;
                block = -1;
                firstBlock = true;
            }
            Provider& p = list.last();
            // A row per scheme row and group row: each scheme row starts a
            // block holding every group of the provider.
            const qlonglong schemeRow = all.value(4).toLongLong();
            // For schemes 1 and 2 and groups 5 and 7 the rows are (1,5), (1,7), (2,5), (2,7). The
            // first opens block 1 and brings scheme 1 and group 5, the second adds group 7, the
            // third opens block 2 and adds the second scheme. The groups are not taken again,
            // because firstBlock is false from there on.
            if (schemeRow != block) {
                firstBlock = block == -1;
                block = schemeRow;
                p.paySchemes << all.value(2).toString();
            }
            if (firstBlock)
                p.groupIds << qint64(all.value(3).toInt());
        }
        return list;
    }
    QSqlQuery q(db);
    if (!execProvidersQuery(q, groupId, paySchema, ProvidersGroupedWithScheme))
        return list;
    while (q.next()) {
        Provider p;
        p.id = q.value(0).toString();
        p.name = q.value(1).toString();
        list << p;
    }
    q.finish();
    // Two reads for the whole list: a read per provider made a list of
    // thousands take seconds.
    QHash<QString, int> index;
    // Maps a provider id to its place in the list, so that rows of providers not asked for are
    // passed over with one look-up.
    for (int i = 0; i < list.size(); ++i)
        index.insert(list.at(i).id, i);
    QSqlQuery s(db);
    // A failed read leaves the schemes empty and the list is returned all the same; the read of
    // the groups below behaves in the same way.
    if (s.exec(QLatin1String(SelectAllPaySchemes)))
        while (s.next()) {
            const auto it = index.constFind(s.value(0).toString());
            if (it != index.constEnd())
                list[it.value()].paySchemes << s.value(1).toString();
        }
    QSqlQuery g(db);
    if (g.exec(QLatin1String(SelectAllGroupIds)))
        while (g.next()) {
            const auto it = index.constFind(g.value(0).toString());
            if (it != index.constEnd())
                list[it.value()].groupIds << qint64(g.value(1).toInt());
        }
    return list;
}

// An empty list means no commissions or a failed query, which is not logged. With several rows for
// a provider, all of them are returned.
QList<Commission> DbPayController::getCommissionList()
{
    QList<Commission> list;
    QSqlQuery q(staticDb());
    if (!q.exec(QLatin1String(SelectCommissions)))
        return list;
    while (q.next())
        list << Commission(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble());
    return list;
}

// Uses the first row found; a provider without one, and a failed query, give a default Commission.
Commission DbPayController::getCommission(const QString& providerId)
{
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectCommissionOf));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec() || !q.next())
        return Commission();
    return Commission(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble());
}

// Reads a single row, so at most one id comes back: the lowest, thanks to the order of the
// statement.
QList<qint64> DbPayController::getProviderGroups(const QString& providerId)
{
    QList<qint64> ids;
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectProviderGroups));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (q.exec() && q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

// Builds the WHERE from the two filters, runs the query and logs a failure under the caller's
// name. The marker :scheme is in the text just when paySchema is not empty, so the binding has to
// depend on the same test. An empty scheme means every scheme.
bool DbPayController::execSchemeQuery(QSqlQuery& q, const char* statement, const char* operation,
                                      const QString& paySchema, bool includeInactive)
{
    QString filter;
    if (!paySchema.isEmpty())
        filter += QLatin1String(SchemeFilter);
    if (!includeInactive)
        filter += QLatin1String(ActiveFilter);
    const QString sql = QString::fromLatin1(statement).arg(filter);
    q.prepare(sql);
    if (!paySchema.isEmpty())
        q.bindValue(QStringLiteral(":scheme"), paySchema);
    if (q.exec())
        return true;
    writeToLog(QStringLiteral("error exec %1 set default value [").arg(QLatin1String(operation)) + sql
                   + QStringLiteral("]: ") + q.lastError().text(),
               CcDebug);
    return false;
}

// Active providers of a group and/or a pay scheme; with neither, allWithout.
bool DbPayController::execProvidersQuery(QSqlQuery& q, const QString& groupId, const QString& paySchema,
                                         const char* allWithout)
{
    // Four statements for the four combinations; allWithout lets the caller decide what the list
    // is when neither filter is set. q comes from the caller, who then reads id and name from it.
    if (!groupId.isEmpty() && !paySchema.isEmpty())
        q.prepare(QLatin1String(ProvidersOfGroupAndScheme));
    else if (!groupId.isEmpty())
        q.prepare(QLatin1String(ProvidersOfGroup));
    else if (!paySchema.isEmpty())
        q.prepare(QLatin1String(ProvidersOfScheme));
    else
        q.prepare(QLatin1String(allWithout));
    // The same two tests as above, so a value is bound exactly when its marker is in the chosen
    // statement.
    if (!groupId.isEmpty())
        q.bindValue(QStringLiteral(":group"), groupId);
    if (!paySchema.isEmpty())
        q.bindValue(QStringLiteral(":scheme"), paySchema);
    return q.exec();
}

// Folds the rows of one provider into one entry. The map sorts by provider id, so the providers
// come out in that order and not by tab_order, while the schemes inside a provider keep their
// order by tab_order.
QList<Provider> DbPayController::getProviderByScheme(const QString& paySchema, bool includeInactive)
{
    QSqlQuery q(staticDb());
    if (!execSchemeQuery(q, SelectByScheme, "getProviderByScheme", paySchema, includeInactive))
        return QList<Provider>();
    QMap<QString, Provider> byId;
    while (q.next()) {
        const QString id = q.value(0).toString();
        const QString scheme = q.value(2).toString();
        const qint64 group = qint64(q.value(3).toInt());
        auto it = byId.find(id);
        if (it == byId.end()) {
            Provider p;
            p.id = id;
            p.name = q.value(1).toString();
            p.paySchemes << scheme;
            p.groupIds << group;
            byId.insert(id, p);
            continue;
        }
        // The join repeats a scheme for each group and a group for each scheme, so both are added
        // once. Two schemes that differ just in case count as one, and the first spelling stays.
        if (!it->paySchemes.contains(scheme, Qt::CaseInsensitive))
            it->paySchemes << scheme;
        if (!it->groupIds.contains(group))
            it->groupIds << group;
    }
    return byId.values();
}

// The ids alone, where the statement itself removes duplicates and sorts.
QStringList DbPayController::getProviderIdsByScheme(const QString& paySchema, bool includeInactive)
{
    QSqlQuery q(staticDb());
    if (!execSchemeQuery(q, SelectIdsByScheme, "getProviderIdsByScheme", paySchema, includeInactive))
        return QStringList();
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

// The schemes in their stored order; the first is the one that had the first place in the list
// given to updateProvider.
QStringList DbPayController::getProviderPayScheme(const QString& providerId)
{
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectPaySchemes));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("error exec getProviderPayScheme: queryProv ") + q.lastError().text(), CcDebug);
        return QStringList();
    }
    QStringList schemes;
    while (q.next())
        schemes << q.value(0).toString();
    return schemes;
}

QList<ProviderTag> DbPayController::getProviderTags(const QString& providerId)
{
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectTags));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("error exec getProviderTags: queryProv ") + q.lastError().text(), CcDebug);
        return QList<ProviderTag>();
    }
    QList<ProviderTag> tags;
    while (q.next())
        tags << ProviderTag(q.value(0).toString(), q.value(1).toString());
    return tags;
}

QList<LogoUrl> DbPayController::getLogoUrls()
{
    QList<LogoUrl> list;
    QSqlQuery q(staticDb());
    if (!q.exec(QLatin1String(SelectLogoUrls))) {
        writeToLog(QStringLiteral("getLogoUrls error: ") + q.lastError().text(), CcDebug);
        return list;
    }
    while (q.next()) {
        LogoUrl l;
        l.id = q.value(0).toString();
        l.isGroup = true;
        // An empty group id is the sign that the logo belongs to a provider; id and isGroup then
        // change together. The caller needs both, as a group and a provider can have the same id.
        if (l.id.isEmpty()) {
            l.id = q.value(1).toString();
            l.isGroup = false;
        }
        l.url = q.value(2).toString();
        l.hash = q.value(3).toString();
        list << l;
    }
    return list;
}

// A provider without a rate is logged like an error and gets a default ProviderRate, so the caller
// has to know that default from a real rate.
ProviderRate DbPayController::getRateById(const QString& providerId)
{
    ProviderRate rate;
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectRate));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec() || !q.next()) {
        writeToLog(QStringLiteral("getRateById: ") + q.lastError().text(), CcDebug);
        return rate;
    }
    rate.currencyId = q.value(0).toLongLong();
    rate.value = q.value(1).toDouble();
    return rate;
}

ProviderNotes DbPayController::getProviderNotes(const QString& providerId)
{
    ProviderNotes notes;
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectProviderNotes));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec())
        return notes;
    while (q.next()) {
        // Comes from the rows, so for a provider without note limits both the id and the list stay
        // empty.
        notes.providerId = q.value(0).toString();
        notes.notes << q.value(1).toDouble();
    }
    return notes;
}

// ======================================================================
// Groups

QList<OnePrvGrp> DbPayController::getGroupContent(const QString& groupId, const QString& paySchema)
{
    QList<OnePrvGrp> list;
    QSqlDatabase db = staticDb();
    // With a group given, its subgroups come first, marked true, then the providers, marked false.
    // A subgroup is listed if it has an active provider or a subgroup of its own, even one that
    // holds nothing. Without a group there are just providers.
    if (!groupId.isEmpty()) {
        QSqlQuery q(db);
        q.prepare(QLatin1String(SelectSubgroups));
        q.bindValue(QStringLiteral(":group"), groupId);
        if (q.exec())
            while (q.next())
                list << OnePrvGrp(q.value(0).toString(), q.value(1).toString(), true);
    }
    QSqlQuery q(db);
    // With neither filter this lists every active provider, including those without a group or a
    // scheme. A failure in one of the two reads leaves the part of the other in the list.
    if (execProvidersQuery(q, groupId, paySchema, AllActiveProviders))
        while (q.next())
            list << OnePrvGrp(q.value(0).toString(), q.value(1).toString(), false);
    return list;
}

namespace {

// The group tree of getGroupList; a node owns its children.
struct GroupNode
{
    // 0 is also the id of the root, which is how a relation with parent 0 finds the top.
    qint64 id = 0;
    QString name;
    // Active providers directly in this group; those of subgroups are not added.
    int count = 0;
    // Refers back without owning. It has to be changed whenever the node moves, since detach()
    // finds the siblings through it.
    GroupNode* parent = nullptr;
    std::vector<std::unique_ptr<GroupNode>> children;
};

// Looks through the whole subtree below node, depth first; node itself is not compared, so the
// root is not returned. The pointer stays good when the node is moved, as the moves hand over the
// owner and not the object.
GroupNode* findNode(GroupNode* node, qint64 id)
{
    for (auto& child : node->children) {
        if (child->id == id)
            return child.get();
        if (GroupNode* found = findNode(child.get(), id))
            return found;
    }
    return nullptr;
}

// Takes the node with its subtree out of its parent and gives the ownership to the caller; if the
// result is not hung in again, the subtree is destroyed. node must have a parent, which holds for
// what findNode returns from the tree.
std::unique_ptr<GroupNode> detach(GroupNode* node)
{
    auto& siblings = node->parent->children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<GroupNode> owned = std::move(*it);
            siblings.erase(it);
            owned->parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

// Children are pruned before the node's own list is checked, so emptiness moves upwards: in a
// chain of groups without providers the lowest goes first, then the one above, which has become a
// leaf. A group without providers stays if something below it has some.
void prune(GroupNode* node)
{
    for (auto& child : node->children)
        prune(child.get());
    auto& c = node->children;
    c.erase(std::remove_if(c.begin(), c.end(),
                           [](const std::unique_ptr<GroupNode>& n) { return n->count == 0 && n->children.empty(); }),
            c.end());
}

} // namespace

// Returns the top groups that lead to at least one active provider. The groups first hang side by
// side under the root, then each relation moves one under its parent, then empty branches are cut.
// Of groups 1, 2 and 3, with 2 under 1 and providers in 2 alone, the result is group 1.
QList<Group> DbPayController::getGroupList()
{
    QSqlDatabase db = staticDb();
    GroupNode root;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QLatin1String(SelectGroupsWithCounts)))
            return QList<Group>();
        while (q.next()) {
            auto node = std::make_unique<GroupNode>();
            node->id = q.value(0).toLongLong();
            node->name = q.value(1).toString();
            // The join keeps groups without active providers with a count of 0, so they are still
            // there to serve as parents.
            node->count = q.value(2).toInt();
            node->parent = &root;
            root.children.push_back(std::move(node));
        }
    }
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(QLatin1String(SelectGroupRelations))) {
            while (q.next()) {
                const qint64 parentId = q.value(0).toLongLong();
                const qint64 groupId = q.value(1).toLongLong();
                std::unique_ptr<GroupNode> node;
                // Taken out before the parent is looked for, so a parent inside the group's own
                // subtree is not found and no ring can arise. For a group with several relations
                // the last usable one decides where it hangs.
                if (GroupNode* found = findNode(&root, groupId))
                    node = detach(found);
                GroupNode* parent = parentId == root.id ? &root : findNode(&root, parentId);
                if (!parent || !node)
                    continue;   // a node without a parent is dropped with its subtree
                node->parent = parent;
                parent->children.push_back(std::move(node));
            }
        }
    }
    // Has to wait until the relations are done: before that a group whose providers sit in
    // subgroups looks empty.
    prune(&root);
    QList<Group> list;
    for (const auto& child : root.children) {
        Group g;
        // Just id and name are filled; parents and logo are not.
        g.id = child->id;
        g.name = child->name;
        list << g;
    }
    // Groups with the same name keep the order they have in the tree.
    std::stable_sort(list.begin(), list.end(), [](const Group& a, const Group& b) { return a.name < b.name; });
    return list;
}

// An empty text stands for an unknown group and for a failed query.
QString DbPayController::getGroupName(int groupId)
{
    QSqlQuery q(staticDb());
    q.prepare(QLatin1String(SelectGroupName));
    q.bindValue(QStringLiteral(":id"), groupId);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

// ======================================================================
// Favourite providers

PaymentAttributeList DbPayController::getFavoriteProvider(bool byPriority)
{
    PaymentAttributeList list;
    QSqlQuery q(staticDb());
    q.setForwardOnly(true);
    // By priority gives the providers with a counter, most used first; the other order gives the
    // whole active catalogue with the chosen places in front.
    if (!q.exec(QLatin1String(byPriority ? SelectFavByPriority : SelectFavByCustomOrder))) {
        writeToLog(QStringLiteral("error exec getFavoriteProvider: queryProv ") + q.lastError().text(), CcDebug);
        return list;
    }
    // The attribute serves as a pair here: its name is the provider id, its value the provider's
    // name.
    while (q.next())
        list << PaymentAttribute(q.value(0).toString(), q.value(1).toString(), PaymentAttribute::Text);
    return list;
}

// Stores the list as the new order in three steps under one transaction: clear the old places, add
// rows for providers that have none, then set the places. If a step fails the old order remains;
// there is no result, just a log entry.
void DbPayController::setFavoriteProvider(const QStringList& providerIds)
{
    QSqlDatabase db = staticDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        writeToLog(QStringLiteral("error exec setFavoriteProvider() set default value: ") + error, CcDebug);
        return;
    }
    {
        QSqlQuery q(db);
        if (!q.exec(QLatin1String(ResetCustomOrder))) {
            writeToLog(QStringLiteral("error exec setFavoriteProvider() set default value: ") + q.lastError().text(),
                       CcDebug);
            return;
        }
    }
    Batch inserts(2);
    Batch updates(2);
    // Places count from 1: the list B, A gives B place 1 and A place 2. The two batches hold the
    // same values in opposite order, because the insert wants the id first and the update the
    // place first.
    for (int k = 0; k < providerIds.size(); ++k) {
        inserts.add({providerIds.at(k), k + 1});
        updates.add({k + 1, providerIds.at(k)});
    }
    if (!inserts.run(db, InsertFavOrder, error)) {
        writeToLog(QStringLiteral("error exec setFavoriteProvider() insert providers: ") + error, CcDebug);
        return;
    }
    // Needed although the inserts carry the place too: rows that existed were ignored there and
    // still hold -1.
    if (!updates.run(db, UpdateFavOrder, error)) {
        writeToLog(QStringLiteral("error exec setFavoriteProvider() set values: ") + error, CcDebug);
        return;
    }
    if (!tx.commit(error))
        writeToLog(QStringLiteral("error exec setFavoriteProvider() set values: ") + error, CcDebug);
}

// ======================================================================
// Boxes and note movements

void DbPayController::getBanknoteBox(int boxId, QString& boxType, int& number)
{
    // Cleared before the query, so an unknown box and a failed query both give an empty type and
    // number 0.
    boxType.clear();
    number = 0;
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectBox));
    q.bindValue(QStringLiteral(":id"), boxId);
    if (q.exec() && q.next()) {
        boxType = q.value(0).toString();
        number = q.value(1).toInt();
    }
}

int DbPayController::registerCassette(int boxId, int number, MoneyTransfer::Target name,
                                      CassetteDescription::BoxType boxType, CassetteDescription::Group group,
                                      bool isLoad, bool isUnload, bool isStack, bool isDispense)
{
    // A box that is known already is returned as it is, and the other arguments are not compared
    // or stored. A lasting change of a box therefore needs another way than calling this again.
    const CassetteDescription existing = getCassetteDescription(boxId);
    if (existing.id > 0)
        return existing.id;
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(InsertBox));
    q.bindValue(QStringLiteral(":boxId"), boxId);
    q.bindValue(QStringLiteral(":boxType"), CassetteDescription::boxTypeName(boxType));
    q.bindValue(QStringLiteral(":number"), number);
    // Name, type and group are stored as texts, not as numbers, so the stored rows do not depend
    // on the order of the enum values.
    q.bindValue(QStringLiteral(":name"), EnumNames::key<MoneyTransfer::Target>(name));
    q.bindValue(QStringLiteral(":group"), CassetteDescription::groupName(group));
    q.bindValue(QStringLiteral(":isLoad"), isLoad ? 1 : 0);
    q.bindValue(QStringLiteral(":isUnload"), isUnload ? 1 : 0);
    q.bindValue(QStringLiteral(":isStack"), isStack ? 1 : 0);
    q.bindValue(QStringLiteral(":isDispense"), isDispense ? 1 : 0);
    if (!q.exec()) {
        writeToLog(QStringLiteral("registerCassette error: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    return boxId;
}

namespace {

// The positions are those of SelectBoxDescriptions. The four flags are stored as 0 or 1, and a
// NULL reads as 0 and so as false.
CassetteDescription descriptionOf(const QSqlQuery& q)
{
    CassetteDescription d;
    d.id = q.value(0).toInt();
    d.boxType = CassetteDescription::boxTypeFromName(q.value(1).toString());
    d.number = q.value(2).toInt();
    d.name = static_cast<MoneyTransfer::Target>(EnumNames::valueOrLast<MoneyTransfer::Target>(q.value(3).toString()));
    d.group = CassetteDescription::groupFromName(q.value(4).toString());
    d.isLoad = q.value(5).toInt() > 0;
    d.isUnload = q.value(6).toInt() > 0;
    d.isStack = q.value(7).toInt() > 0;
    d.isDispense = q.value(8).toInt() > 0;
    return d;
}

} // namespace

CassetteDescriptionList DbPayController::getCassetteDescriptions()
{
    CassetteDescriptionList list;
    QSqlQuery q(baseDb());
    if (!q.exec(QLatin1String(SelectBoxDescriptions))) {
        writeToLog(QStringLiteral("getCassetteDescriptions error: ") + q.lastError().text(), CcDebug);
        return list;
    }
    while (q.next())
        list << descriptionOf(q);
    return list;
}

// A default description is returned for no such box and for a failure; registerCassette takes an
// id above 0 as the sign of a real one.
CassetteDescription DbPayController::getCassetteDescription(int boxId)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectBoxDescriptions) + QStringLiteral(" WHERE boxId = :id"));
    q.bindValue(QStringLiteral(":id"), boxId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getCassetteDescription error: ") + q.lastError().text(), CcDebug);
        return CassetteDescription();
    }
    if (!q.next())
        return CassetteDescription();
    return descriptionOf(q);
}

// -1 means not found or failed. It can be passed on as a box id, because the methods that write
// operations refuse ids below 1.
int DbPayController::findBanknoteBoxId(const QString& boxType, int number)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(FindBox));
    q.bindValue(QStringLiteral(":type"), boxType);
    q.bindValue(QStringLiteral(":number"), number);
    if (!q.exec()) {
        writeToLog(QStringLiteral("findBanknoteBoxId find box id: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    return q.next() ? q.value(0).toInt() : -1;
}

// -1 for an unknown note, which registerBanknote takes as the sign to create it.
int DbPayController::findBanknoteId(const QString& name, double nominal, int currency)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(FindNote));
    q.bindValue(QStringLiteral(":name"), name);
    q.bindValue(QStringLiteral(":nominal"), nominal);
    q.bindValue(QStringLiteral(":currency"), currency);
    if (!q.exec()) {
        writeToLog(QStringLiteral("findBanknoteId find box id: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    return q.next() ? q.value(0).toInt() : -1;
}

int DbPayController::findBanknoteId(const Banknote& banknote)
{
    return findBanknoteId(banknote.name(), banknote.nominal(), banknote.currencyId());
}

// Returns the id of the note and adds it when it is new, so callers need not care which was the
// case. The look-up needs no lock; the new id is read and used under one.
int DbPayController::registerBanknote(const Banknote& banknote)
{
    const int found = findBanknoteId(banknote);
    if (found > 0)
        return found;
    QSqlDatabase db = baseDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        writeToLog(QStringLiteral("registerBanknote find max id: ") + error, CcDebug);
        return -1;
    }
    int id = 0;
    {
        QSqlQuery q(db);
        if (!q.exec(QLatin1String(SelectMaxNoteId)) || !q.next()) {
            writeToLog(QStringLiteral("registerBanknote find max id: ") + q.lastError().text(), CcDebug);
            return -1;
        }
        id = q.value(0).toInt();
    }
    QSqlQuery q(db);
    q.prepare(QLatin1String(InsertNote));
    q.bindValue(QStringLiteral(":id"), id);
    q.bindValue(QStringLiteral(":name"), banknote.name());
    q.bindValue(QStringLiteral(":nominal"), banknote.nominal());
    q.bindValue(QStringLiteral(":currency"), banknote.currencyId());
    // The commit is tried just after a successful insert. Either failure gives -1, and leaving the
    // method takes the insert back.
    if (!q.exec() || !tx.commit(error)) {
        SqlStore::writeFailed(this, QStringLiteral("registerBanknote"),
                              QStringLiteral("registerBanknote insert record: ") + (error.isEmpty() ? q.lastError().text() : error));
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("registerBanknote"));
    return id;
}

// Writes one operation and brings the box count up to date; the caller must hold the transaction,
// since the next id and the read count are good just under the write lock. On -1 the caller has to
// leave without a commit, as the operation row may be written already. It logs nothing itself and
// hands back the text in error.
qlonglong DbPayController::writeNoteOperation(QSqlDatabase& db, int boxId, int noteId, int count,
                                              qlonglong sessionId, bool toBox, QString& error)
{
    qlonglong opId = 0;
    {
        QSqlQuery q(db);
        if (!q.exec(QLatin1String(SelectNextOperationId)) || !q.next()) {
            error = QStringLiteral("registerNoteOperation find operations id: ") + q.lastError().text();
            return -1;
        }
        opId = q.value(0).toLongLong();
    }
    {
        QSqlQuery q(db);
        q.prepare(QLatin1String(InsertOperation));
        q.bindValue(QStringLiteral(":noid"), opId);
        q.bindValue(QStringLiteral(":boxid"), boxId);
        q.bindValue(QStringLiteral(":sesid"), sessionId);
        q.bindValue(QStringLiteral(":toBox"), toBox ? 1 : 0);
        q.bindValue(QStringLiteral(":noteId"), noteId);
        q.bindValue(QStringLiteral(":count"), count);
        if (!q.exec()) {
            error = QStringLiteral("registerNoteOperation insert operations: ") + q.lastError().text();
            return -1;
        }
    }
    bool hasRow = false;
    int current = 0;
    {
        QSqlQuery q(db);
        q.prepare(QLatin1String(SelectBoxState));
        q.bindValue(QStringLiteral(":boxid"), boxId);
        q.bindValue(QStringLiteral(":noteid"), noteId);
        if (!q.exec()) {
            error = QStringLiteral("registerNoteOperation find box state: ") + q.lastError().text();
            return -1;
        }
        // No row means that this note has not been counted in this box in the running period; a
        // row with count 0 is a different case and is updated.
        if (q.next()) {
            hasRow = true;
            current = q.value(0).toInt();
        }
    }
    QSqlQuery q(db);
    int newCount = 0;
    if (hasRow) {
        // A box cannot hold fewer than zero notes: taking 5 from a stored 3 leaves 0, while the
        // operation itself keeps the count of 5.
        newCount = std::max(0, toBox ? current + count : current - count);
        q.prepare(QLatin1String(UpdateBoxState));
    } else {
        // The first movement of a note in this box: putting in starts with its count, taking out
        // starts with 0.
        newCount = toBox ? count : 0;
        q.prepare(QLatin1String(InsertBoxState));
    }
    q.bindValue(QStringLiteral(":count"), newCount);
    q.bindValue(QStringLiteral(":boxid"), boxId);
    q.bindValue(QStringLiteral(":noteid"), noteId);
    if (!q.exec()) {
        error = QStringLiteral("registerNoteOperation update box state: ") + q.lastError().text()
                + QStringLiteral(" : ") + q.lastQuery();
        return -1;
    }
    return opId;
}

// The note is registered first, in a transaction of its own, so it stays known even if the
// operation fails. The operation and the box count are then written together. Returns the
// operation id, or -1.
qlonglong DbPayController::registerNoteOperation(int boxId, const BanknoteCount& note, qlonglong sessionId,
                                                 bool toBox)
{
    const int noteId = registerBanknote(note.banknote());
    // An unknown box arrives here as -1 from the overload with type and number, so this is where
    // it is refused and logged.
    if (noteId < 1 || boxId < 1) {
        writeToLog(QStringLiteral("registerNoteOperation no register box or note: boxId=%1 noteId=%2")
                       .arg(boxId)
                       .arg(noteId),
                   CcDebug);
        return -1;
    }
    QSqlDatabase db = baseDb();
    WriteTransaction tx(db);
    QString error;
    const QString name = QStringLiteral("registerNoteOperation");
    if (!tx.begin(error)) {
        SqlStore::writeFailed(this, name, QStringLiteral("registerNoteOperation find operations id: ") + error);
        return -1;
    }
    const qlonglong opId = writeNoteOperation(db, boxId, noteId, note.count(), sessionId, toBox, error);
    if (opId < 0) {
        SqlStore::writeFailed(this, name, error);
        return -1;
    }
    if (!tx.commit(error)) {
        SqlStore::writeFailed(this, name, QStringLiteral("registerNoteOperation update box state: ") + error);
        return -1;
    }
    SqlStore::writeDone(name);
    return opId;
}

qlonglong DbPayController::registerNoteOperation(const QString& boxType, int number, const BanknoteCount& note,
                                                 qlonglong sessionId, bool toBox)
{
    return registerNoteOperation(findBanknoteBoxId(boxType, number), note, sessionId, toBox);
}

// Each kind of note is stored by itself: a failure gives -1 at the end but does not stop the rest,
// and what was stored stays. An empty list gives 0.
int DbPayController::registerInsertedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId)
{
    int result = 0;
    for (const BanknoteCount& n : notes)
        if (registerNoteOperation(boxId, n, sessionId, true) < 0)
            result = -1;
    return result;
}

// The counterpart for notes given out, with the same rules; counts are passed as positive numbers,
// the direction lies in the flag.
int DbPayController::registerDispensedNotes(int boxId, const BanknoteCountList& notes, qlonglong sessionId)
{
    int result = 0;
    for (const BanknoteCount& n : notes)
        if (registerNoteOperation(boxId, n, sessionId, false) < 0)
            result = -1;
    return result;
}

// Moves one kind of note between two boxes. Both ids are -1 until the commit has succeeded, so a
// caller does not get the id of an operation that was rolled back. The caller must have checked
// the box ids, as this does not.
bool DbPayController::transferEntry(int fromBoxId, int toBoxId, const BanknoteCount& note, qlonglong sessionId,
                                    qlonglong& outOpId, qlonglong& inOpId)
{
    outOpId = -1;
    inOpId = -1;
    const int noteId = registerBanknote(note.banknote());
    if (noteId < 1) {
        writeToLog(QStringLiteral("registerNoteOperation no register box or note: boxId=%1 noteId=%2")
                       .arg(fromBoxId)
                       .arg(noteId),
                   CcDebug);
        return false;
    }
    // Both operations and the transfer row, or none: a half transfer would
    // count notes as money that came in or went out.
    QSqlDatabase db = baseDb();
    WriteTransaction tx(db);
    QString error;
    const QString name = QStringLiteral("registerNoteTransfer");
    if (!tx.begin(error)) {
        SqlStore::writeFailed(this, name, QStringLiteral("registerNoteTransfer: ") + error);
        return false;
    }
    // Out first, then in. The second call sees the row of the first, being in the same
    // transaction, and so gets the next id: 10 and then 11.
    const qlonglong out = writeNoteOperation(db, fromBoxId, noteId, note.count(), sessionId, false, error);
    if (out < 0) {
        SqlStore::writeFailed(this, name, error);
        return false;
    }
    const qlonglong in = writeNoteOperation(db, toBoxId, noteId, note.count(), sessionId, true, error);
    if (in < 0) {
        SqlStore::writeFailed(this, name, error);
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QLatin1String(InsertTransfer));
    q.bindValue(QStringLiteral(":from"), fromBoxId);
    q.bindValue(QStringLiteral(":to"), toBoxId);
    q.bindValue(QStringLiteral(":reject"), out);
    q.bindValue(QStringLiteral(":insert"), in);
    if (!q.exec()) {
        SqlStore::writeFailed(this, name, QStringLiteral("registerNoteTransfer: ") + q.lastError().text());
        return false;
    }
    if (!tx.commit(error)) {
        SqlStore::writeFailed(this, name, QStringLiteral("registerNoteTransfer: ") + error);
        return false;
    }
    SqlStore::writeDone(name);
    outOpId = out;
    inOpId = in;
    return true;
}

// Both boxes are checked once before anything is written. Each kind of note then moves in a
// transaction of its own, so false can mean that a part of the list was moved.
bool DbPayController::registerNoteTransfer(int fromBoxId, int toBoxId, const BanknoteCountList& notes,
                                           qlonglong sessionId)
{
    if (fromBoxId <= 0 || toBoxId <= 0) {
        writeToLog(QStringLiteral("registerNoteTransfer no register box: fromBoxId=%1 toBoxId=%2")
                       .arg(fromBoxId)
                       .arg(toBoxId),
                   CcDebug);
        return false;
    }
    bool all = true;
    for (const BanknoteCount& n : notes) {
        qlonglong out = -1;
        qlonglong in = -1;
        if (!transferEntry(fromBoxId, toBoxId, n, sessionId, out, in))
            all = false;
    }
    return all;
}

// Boxes not found become -1 and are refused by the overload above.
bool DbPayController::registerNoteTransfer(const QString& fromBoxType, int fromNumber, const QString& toBoxType,
                                           int toNumber, const BanknoteCount& note, qlonglong sessionId)
{
    return registerNoteTransfer(findBanknoteBoxId(fromBoxType, fromNumber), findBanknoteBoxId(toBoxType, toNumber),
                                BanknoteCountList(note), sessionId);
}

bool DbPayController::registerCorrectionOperations(int boxId, const BanknoteCountList& notes, int targetBoxId)
{
    // Read before anything is written, because the corrections are new operations themselves and
    // would be taken for the last one. If the table is empty or the query fails, both stay 0 and
    // the corrections are stored with session 0.
    qlonglong lastOriginal = 0;
    qlonglong sessionId = 0;
    {
        QSqlQuery q(baseDb());
        if (q.exec(QLatin1String(SelectLastOriginalOperation)) && q.next()) {
            lastOriginal = q.value(0).toLongLong();
            sessionId = q.value(1).toLongLong();
        }
    }
    bool ok = true;
    QList<qlonglong> ids;
    for (const BanknoteCount& n : notes) {
        // Without a target box the sign of the count gives the direction: -3 becomes a count of 3
        // taken out of the box, 3 is put in. With a target box the notes move from boxId to it.
        if (targetBoxId == -1) {
            BanknoteCount absolute(n.banknote(), qAbs(n.count()));
            const qlonglong id = registerNoteOperation(boxId, absolute, sessionId, n.count() > 0);
            if (id < 0)
                ok = false;
            else
                ids << id;
        } else {
            qlonglong out = -1;
            qlonglong in = -1;
            if (boxId <= 0 || targetBoxId <= 0) {
                writeToLog(QStringLiteral("registerNoteTransfer no register box: fromBoxId=%1 toBoxId=%2")
                               .arg(boxId)
                               .arg(targetBoxId),
                           CcDebug);
                ok = false;
                // The check stands inside the loop, so a wrong box is logged for each kind of
                // note.
                continue;
            }
            if (!transferEntry(boxId, targetBoxId, n, sessionId, out, in))
                ok = false;
            // transferEntry leaves -1 in both after a failure, so just operations that exist are
            // marked as corrections.
            if (out > 0)
                ids << out;
            if (in > 0)
                ids << in;
        }
    }
    Batch corrected(2);
    // Marks each new operation as a correction of the last original one. The marks are what keeps
    // it out of the customer's inserted notes and out of the next search for the last original.
    for (qlonglong id : ids)
        corrected.add({id, lastOriginal});
    QString error;
    // With no ids the batch has nothing to do and counts as done.
    if (!corrected.run(baseDb(), InsertCorrected, error)) {
        SqlStore::writeFailed(this, QStringLiteral("registerCorrectionOperations"),
                              QStringLiteral("registerCorrectionOperations error: ") + error);
        ok = false;
    } else {
        SqlStore::writeDone(QStringLiteral("registerCorrectionOperations"));
    }
    return ok;
}

// ======================================================================
// Voucher requests and dealer balance

qlonglong DbPayController::insertQueryPinProviderNominal(const QString& providerId)
{
    // The row is stored with the provider alone; its state is left to the table. The result is the
    // id under which the answer is stored later.
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(InsertPinRequest));
    q.bindValue(QStringLiteral(":id"), providerId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("insertQueryPinProviderNominal update error: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    const QVariant id = q.lastInsertId();
    return id.isValid() ? id.toLongLong() : -1;
}

// 1 with the newest waiting request, -2 when none waits, -1 for a failure. The request is not
// marked as being worked on, so it is returned again until its state changes. Just its id and
// provider are filled.
int DbPayController::getPinProviderNominal(ProviderPins& request)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectPendingPin));
    q.bindValue(QStringLiteral(":state"), QLatin1String(PinPending));
    if (!q.exec()) {
        writeToLog(QStringLiteral("getPinProviderNominal error ") + q.lastError().text(), CcDebug);
        return -1;
    }
    if (!q.next())
        return -2;
    request.requestId = q.value(0).toString();
    request.providerId = q.value(1).toString();
    return 1;
}

int DbPayController::updatePinProviderNominal(const ProviderPins& request)
{
    // One line, each element with its blank before "/>", as the readers of
    // the other program know it; gateway values are escaped, so they cannot
    // change the document.
    QString nominals = QStringLiteral("<xml><vouchers>");
    for (const auto& v : request.vouchers)
        nominals += QStringLiteral("<vouscher airtime=\"") + xmlEscaped(v.first, true) + QStringLiteral("\" face=\"")
                    + xmlEscaped(v.second, true) + QStringLiteral("\" />");
    nominals += QStringLiteral("</vouchers></xml>");

    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(UpdatePin));
    // Answer and new state go in together, so no reader sees the new state without the nominals.
    // The id arrives as text; one that is no number becomes 0.
    q.bindValue(QStringLiteral(":nominals"), nominals);
    q.bindValue(QStringLiteral(":state"), request.state);
    q.bindValue(QStringLiteral(":id"), request.requestId.toLongLong());
    return q.exec() ? 0 : -1;
}

// Reads a request with its answer. An unknown id gives an empty ProviderPins; a request whose text
// holds no vouchers element comes back with id, provider and state and an empty list.
ProviderPins DbPayController::getPinProviderNominal(const QString& requestId)
{
    ProviderPins pins;
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectPin));
    q.bindValue(QStringLiteral(":id"), requestId.toLongLong());
    if (!q.exec()) {
        writeToLog(QStringLiteral("getPinProviderNominal error ") + q.lastError().text(), CcDebug);
        return pins;
    }
    if (!q.next()) {
        writeToLog(QStringLiteral("getPinProviderNominal query.next() no data"), CcDebug);
        return pins;
    }
    pins.requestId = q.value(0).toString();
    pins.providerId = q.value(1).toString();
    pins.state = q.value(3).toString();
    const QDomDocument doc = parseXml(q.value(2).toString());
    const QDomElement vouchers =
        doc.documentElement().elementsByTagName(QStringLiteral("vouchers")).item(0).toElement();
    if (vouchers.isNull())
        return pins;
    QDomNodeList items = vouchers.elementsByTagName(QStringLiteral("voucher"));
    // Both spellings of the element are read: the usual one first, and if there is none, the one
    // that updatePinProviderNominal writes. A document is not expected to mix them, as the second
    // is tried just when the first gives nothing.
    if (items.isEmpty())
        items = vouchers.elementsByTagName(QStringLiteral("vouscher"));
    for (int i = 0; i < items.count(); ++i) {
        const QDomElement e = items.at(i).toElement();
        pins.vouchers << qMakePair(e.attribute(QStringLiteral("airtime")), e.attribute(QStringLiteral("face")));
    }
    return pins;
}

// Changes the state alone and keeps the nominals; stateUpdate is not stamped, so the order in
// which waiting requests are picked stays the same. Success is 1.
int DbPayController::setPinProviderNominalState(qlonglong requestId, const QString& state)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(UpdatePinState));
    q.bindValue(QStringLiteral(":state"), state);
    q.bindValue(QStringLiteral(":id"), requestId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("setPinProviderNominalState update error: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    return 1;
}

// Old balance out and new one in under one transaction, so a failure leaves the old one in place.
int DbPayController::updateDealerBalance(const DealerBalance& balance)
{
    QSqlDatabase db = baseDb();
    WriteTransaction tx(db);
    QString error;
    if (!tx.begin(error)) {
        writeToLog(QStringLiteral("Delete error: ") + error, CcDebug);
        return -1;
    }
    {
        QSqlQuery q(db);
        if (!q.exec(QLatin1String(DeleteDealerBalance))) {
            writeToLog(QStringLiteral("Delete error: ") + q.lastError().text(), CcDebug);
            return -1;
        }
    }
    QSqlQuery q(db);
    q.prepare(QLatin1String(InsertDealerBalance));
    q.bindValue(QStringLiteral(":balance"), balance.balance);
    q.bindValue(QStringLiteral(":overdraft"), balance.overdraft);
    q.bindValue(QStringLiteral(":currency"), balance.currencyId);
    if (!q.exec())
        return -1;
    return tx.commit(error) ? 0 : -1;
}

// ======================================================================
// Payment lists over operation ranges

PaymentTransactionList DbPayController::getPaymentTransactonList(qlonglong fromOpId, qlonglong toOpId)
{
    PaymentTransactionList list;
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectRangePayments));
    q.bindValue(QStringLiteral(":placeholder"), PaymentState::getStateName(PaymentState::initMaxId));
    q.bindValue(QStringLiteral(":from"), fromOpId);
    q.bindValue(QStringLiteral(":to"), toOpId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getPaymentTransactonList: ") + q.lastError().text(), CcDebug);
        return list;
    }
    while (q.next()) {
        // The direction is that of the session's first operation by id, whether or not it lies in
        // the range asked for: notes going into a box make the payment incoming.
        const int type = !q.value(5).isNull() && q.value(5).toInt() == 1 ? PaymentTransaction::In
                                                                         : PaymentTransaction::Out;
        list << PaymentTransaction(q.value(0).toLongLong(), q.value(1).toLongLong(), type, q.value(2).toDouble(),
                                   q.value(4).toDouble(), isCheckText(q.value(3)));
    }
    return list;
}

// Builds the list in two parts: payments the server has not got, with provider names and readable
// field values from the catalogue, and then sessions in which money moved but no payment exists. A
// failed query leaves its part out or less complete and is logged, and the rest is still returned.
PaymentTransactionAdditionalList DbPayController::getNotComplitePaymentTransactonList(qlonglong fromOpId,
                                                                                      qlonglong toOpId)
{
    const QString prefix = QStringLiteral("getNotComplitePaymentTransactonList ");
    // A hash has no order of its own, so the ids are kept here in the order of the query, by ptId,
    // and the result is built from this list.
    QList<qlonglong> order;
    QHash<qlonglong, PaymentTransactionAdditional> payments;
    QHash<qlonglong, FieldList> storedFields;
    {
        QSqlQuery q(baseDb());
        q.setForwardOnly(true);
        q.prepare(QLatin1String(SelectUnsentPayments));
        q.bindValue(QStringLiteral(":from"), fromOpId);
        q.bindValue(QStringLiteral(":to"), toOpId);
        if (!q.exec()) {
            writeToLog(prefix + QStringLiteral("(find not complited payment): ") + q.lastError().text(), CcDebug);
        } else {
            while (q.next()) {
                const qlonglong id = q.value(0).toLongLong();
                // The first row of a payment creates its entry, the following ones add notes. A
                // payment paid with two kinds of notes comes as two rows and ends as one entry
                // with both; the direction is taken from the first row.
                if (!payments.contains(id)) {
                    const int type = q.value(7).toInt() == 1 ? PaymentTransaction::In : PaymentTransaction::Out;
                    PaymentTransactionAdditional t(PaymentTransaction(id, q.value(1).toLongLong(), type,
                                                                      q.value(2).toDouble(), q.value(3).toDouble(),
                                                                      false));
                    t.setProviderId(q.value(4).toString());
                    const FieldList fields = parseDataFields(q.value(5).toString());
                    // Kept apart because the fields of the entry are replaced by the catalogue's
                    // later, and the stored values are then needed again.
                    storedFields.insert(id, fields);
                    t.setFields(fields);
                    t.setPostDate(SqlStore::dbTime(q.value(6)));
                    t.setState(PaymentState::getStateId(q.value(12).toString()));
                    t.setResponseStatus(q.value(13).toString());
                    payments.insert(id, t);
                    order << id;
                }
                payments[id].addBanknotes(
                    BanknoteCount(noteOf(q.value(9), q.value(10), q.value(11)), q.value(8).toInt()));
            }
        }
    }

    if (!order.isEmpty()) {
        // Each provider is asked for once, however many payments it has. The catalogue is in the
        // other database, so it cannot be joined into the first query.
        QStringList providerIds;
        for (qlonglong id : order)
            if (!providerIds.contains(payments.value(id).providerId()))
                providerIds << payments.value(id).providerId();
        QHash<QString, QString> names;
        QHash<QString, FieldList> catalogue;
        QSet<QString> withList;
        // Tells a failed catalogue query from one that found nothing.
        bool catalogueOk = false;
        {
            QSqlQuery q(staticDb());
            q.prepare(QString::fromLatin1(SelectProviderFieldInfo).arg(placeholders(providerIds.size())));
            for (int i = 0; i < providerIds.size(); ++i)
                q.bindValue(i, providerIds.at(i));
            if (!q.exec()) {
                writeToLog(prefix + QStringLiteral("(find provider and field info): ") + q.lastError().text(),
                           CcDebug);
            } else {
                catalogueOk = true;
                while (q.next()) {
                    const QString pid = q.value(0).toString();
                    names.insert(pid, q.value(1).toString());
                    Field f;
                    f.name = q.value(2).toString();
                    f.caption = q.value(3).toString();
                    f.type = q.value(4).toString();
                    // Remembers the providers that have a choice list among their fields, so the
                    // variants are read for those alone.
                    if (f.isList())
                        withList.insert(pid);
                    catalogue[pid] << f;
                }
            }
        }
        for (qlonglong id : order) {
            PaymentTransactionAdditional& t = payments[id];
            t.setProviderName(catalogueOk ? names.value(t.providerId()) : QString());
            // From here on the entry has the catalogue's fields with the stored values laid over
            // them. For a provider missing from the catalogue, the name and the list of fields are
            // empty.
            FieldList fields = catalogueOk ? catalogue.value(t.providerId()) : FieldList();
            const FieldList stored = storedFields.value(id);
            for (Field& f : fields) {
                for (const Field& s : stored) {
                    if (s.name == f.name) {
                        f.userValue = s.userValue;
                        break;
                    }
                }
            }
            t.setFields(fields);
        }
        // For a choice list the payment stores the key of the choice; the loop below puts the text
        // shown for that key in its place.
        if (!withList.isEmpty()) {
            const QStringList listProviders = withList.values();
            QSqlQuery q(staticDb());
            q.prepare(QString::fromLatin1(SelectListVariants).arg(placeholders(listProviders.size())));
            for (int i = 0; i < listProviders.size(); ++i)
                q.bindValue(i, listProviders.at(i));
            if (!q.exec()) {
                writeToLog(prefix + QStringLiteral("(find payFieldVariant info): ") + q.lastError().text(), CcDebug);
            } else {
                while (q.next()) {
                    const QString pid = q.value(0).toString();
                    const QString fieldName = q.value(1).toString();
                    const QString key = q.value(2).toString();
                    for (qlonglong id : order) {
                        PaymentTransactionAdditional& t = payments[id];
                        if (t.providerId() != pid)
                            continue;
                        // A copy is changed and handed back with setFields; without that the entry
                        // would keep the old values.
                        FieldList fields = t.fields();
                        for (Field& f : fields) {
                            if (f.name == fieldName && f.userValue == key) {
                                f.userValue = q.value(3).toString();
                                break;
                            }
                        }
                        t.setFields(fields);
                    }
                }
            }
        }
    }

    PaymentTransactionAdditionalList result;
    // The first part is complete only now, after names and values were filled in; copies are added
    // to the result.
    for (qlonglong id : order)
        result << payments.value(id);

    QList<qlonglong> sessionOrder;
    QHash<qlonglong, PaymentTransactionAdditional> sessions;
    {
        QSqlQuery q(baseDb());
        q.setForwardOnly(true);
        q.prepare(QLatin1String(SelectPaymentlessSessions));
        q.bindValue(QStringLiteral(":from"), fromOpId);
        q.bindValue(QStringLiteral(":to"), toOpId);
        q.bindValue(QStringLiteral(":from2"), fromOpId);
        q.bindValue(QStringLiteral(":to2"), toOpId);
        if (!q.exec()) {
            writeToLog(prefix + QStringLiteral("(find operation for not registered payment): ")
                           + q.lastError().text(),
                       CcDebug);
        } else {
            while (q.next()) {
                const qlonglong sesid = q.value(0).toLongLong();
                // The same pattern as for the payments, with the session id as the key. Payment id
                // 0 and the empty provider mark such an entry, and its date is that of the
                // session's first operation in the range.
                if (!sessions.contains(sesid)) {
                    const int type = q.value(1).toInt() == 1 ? PaymentTransaction::In : PaymentTransaction::Out;
                    PaymentTransactionAdditional t(PaymentTransaction(0, sesid, type, 0.0, 0.0, false));
                    t.setPostDate(SqlStore::dbTime(q.value(2)));
                    sessions.insert(sesid, t);
                    sessionOrder << sesid;
                }
                sessions[sesid].addBanknotes(
                    BanknoteCount(noteOf(q.value(4), q.value(5), q.value(6)), q.value(3).toInt()));
            }
        }
    }
    for (qlonglong sesid : sessionOrder) {
        PaymentTransactionAdditional t = sessions.value(sesid);
        // There is no payment to take the amount from, so it is the value of the notes, added up
        // after the last of them is known.
        t.setAmount(t.banknotes().summBanknotes());
        result << t;
    }
    return result;
}

// 0.0 for a range without sessions and for a failed query, which is not logged.
double DbPayController::getSessionRemainsSum(qlonglong fromOpId, qlonglong toOpId)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectRemainsSum));
    q.bindValue(QStringLiteral(":from"), fromOpId);
    q.bindValue(QStringLiteral(":to"), toOpId);
    if (!q.exec() || !q.next())
        return 0.0;
    return q.value(0).toDouble();
}
