#pragma once

namespace PaymentBaseConstants {

// Receipts and sales.
constexpr const char DateTimeFormat[] = "dd.MM.yyyy hh:mm:ss";
constexpr const char TemplatePattern[] = "%2check_payment%1.tmp";   // %1 fiscal suffix, %2 owner prefix
constexpr const char FiscalTemplateSuffix[] = "_kkm";
constexpr const char ChecksSubFolder[] = "payment/";
constexpr const char MonthFolderFormat[] = "yyyy M";
constexpr const char CheckFileName[] = "%1 (%2).check.txt";         // %1 sale time, %2 transaction id
constexpr const char LeftPlaceholderPattern[] = "%%[\\w\\s._]*%%";
constexpr const char PlaceholderMark[] = "%%";
constexpr const char ListFieldType[] = "list";
constexpr const char PlainSeparator[] = ": [jb]";                    // "[jb]" is printer mark-up
constexpr const char FiscalSeparator[] = ": ";
constexpr int PaperFeedLines = 3;

// Caller keys of saveReceipt that are not placeholders of their own.
constexpr const char KeyPayFields[] = "payFields";
constexpr const char KeyPayAttributes[] = "payAttributes";
constexpr const char KeyFieldList[] = "fieldList";
constexpr const char KeyToPay[] = "toPay";

// Events.
constexpr int EventBillPrinted = 3156;
constexpr const char EventBillPrintedText[] = "Bill printed";

// Database interfaces asked from the database plug-in's root object.
constexpr const char DbPayIid[] = "com.tarvik.AbstractDbPay";
constexpr const char DbHwIid[] = "com.tarvik.AbstractDbHW";

// Demo mode and the test bill.
constexpr double TestBillNominal = 10.0;
constexpr int TestBillCassette = 0;

} // namespace PaymentBaseConstants
