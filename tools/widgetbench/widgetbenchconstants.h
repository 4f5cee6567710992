#pragma once

#include <QtGlobal>

namespace WidgetBench {

// Spin boxes of the bench: the lowest value is one above the smallest 32-bit
// integer.
const int spinBoxMinimum = -2147483647;
const int spinBoxMaximum = 2147483647;

// What the tester hands a payment entry widget with each edited field.
const char* const testProviderId = "be2";
const char* const testProviderName = "Test";
const int testFieldNumber = 0;
const int testFieldCount = 10;

// Methods with more editors than this are listed but never called.
const int maximumInvokeArguments = 6;

// A dynamic property that, set to false, says the object waits for its
// owner before any of its methods may run: a payment plug-in that no kiosk
// has bound. The bench then calls none of them.
const char* const boundProperty = "kioskBound";

}
