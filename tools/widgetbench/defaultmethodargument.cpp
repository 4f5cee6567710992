#include "defaultmethodargument.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringList>

DefaultMethodArgument::DefaultMethodArgument(QWidget* parent)
    : AbstractMethodArgument(parent), m_lineEdit(new QLineEdit)
{
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->addWidget(m_lineEdit);
}

bool DefaultMethodArgument::isSupportTypeName(const QString& typeName)
{
    static const QStringList names = {QStringLiteral("double"), QStringLiteral("QString"), QStringLiteral("bool"),
                                      QStringLiteral("int"), QStringLiteral("qint32")};
    return names.contains(typeName);
}

QGenericArgument DefaultMethodArgument::currentArg()
{
    const QString text = m_lineEdit->text();
    const QString type = typeName();
    if (type == QLatin1String("double"))
        return keep("double", text.toDouble());
    if (type == QLatin1String("bool"))
        return keep("bool", QVariant(text).toBool());   // false for "", "0" and "false" in any case
    if (type == QLatin1String("QString"))
        return keep("QString", text);
    if (type == QLatin1String("int"))
        return keep("int", text.toInt());
    if (type == QLatin1String("qint32"))
        return keep("qint32", qint32(text.toInt()));
    return QGenericArgument();
}
