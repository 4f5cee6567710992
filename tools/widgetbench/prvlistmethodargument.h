#pragma once

#include "abstractmethodargument.h"

#include <common/provider.h>

class QComboBox;

// Picks the sample provider, or passes the whole sample list.
class PrvListMethodArgument : public AbstractMethodArgument
{
    Q_OBJECT
public:
    explicit PrvListMethodArgument(QWidget* parent = nullptr);

    static bool isSupportTypeName(const QString& typeName);
    QGenericArgument currentArg() override;

    QComboBox* comboBox() const { return m_comboBox; }

private:
    QComboBox* m_comboBox;
    QList<Provider> m_providers;
};
