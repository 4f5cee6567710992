#pragma once

#include <QString>

// A provider id may name a receipt template file only when it cannot lead
// to another folder or file kind: letters, digits, "_" and "-".
bool isBareTemplateName(const QString& text);
