#pragma once

#include "abstractmethodargument.h"

class QLineEdit;

// A line edit for numbers, texts and flags.
class DefaultMethodArgument : public AbstractMethodArgument
{
    Q_OBJECT
public:
    explicit DefaultMethodArgument(QWidget* parent = nullptr);

    static bool isSupportTypeName(const QString& typeName);
    QGenericArgument currentArg() override;

    QLineEdit* lineEdit() const { return m_lineEdit; }

private:
    QLineEdit* m_lineEdit;
};
