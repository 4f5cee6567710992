#pragma once

#include <common/paymentattribute.h>

#include <QList>
#include <QString>

// Reads JSON replies into name and value texts. Nested values are flattened:
// an object's member is "outer.inner", an array's element the array's name
// followed directly by its number from 0 ("outer0", "outer0.inner");
// numbers, booleans and dates come back as their text, null as an empty text.
// Members of an object come in name order.
class JsonParser
{
public:
    // A top-level array of objects: one attribute list per object. False
    // (and nothing added) when the text is no such array.
    static bool parseList(const QString& text, QList<PaymentAttributeList>& lists, bool lowerCaseNames = false);

    // A top-level object: its members, each name led by prefix + "." when a
    // prefix is given. With a prefix a top-level array is read too, its
    // elements named prefix + number. False (and nothing added) when the
    // text is neither.
    static bool simpleParse(const QString& text, PaymentAttributeList& list, bool lowerCaseNames = false,
                            const QString& prefix = QString());
};
