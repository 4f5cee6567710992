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

}
