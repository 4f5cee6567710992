<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>Quendal_cashout</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispenser not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispenser is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashout is currently unavailable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit Token Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash out Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available notes cannot provide for that amount. Please try later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait for a receipt. The new barcode will be issued for your change &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLEASE CONFIRM!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit Token Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request is being processed. Please wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left %t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cashout is currently unavailable%1
 We apologize for the inconvenience.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amount could not be provided.
Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount dispensed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait for a receipt. The new barcode will be issued for your change %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount not dispensed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit token is being printed...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait for print receipt...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not paid out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
