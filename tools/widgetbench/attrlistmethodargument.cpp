#include "attrlistmethodargument.h"

#include "testdata.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRegularExpression>

AttrListMethodArgument::AttrListMethodArgument(QWidget* parent)
    : AbstractMethodArgument(parent), m_comboBox(new QComboBox), m_attributes(TestData::attributeList())
{
    // Queued calls to objects of other threads need the types registered.
    qRegisterMetaType<PaymentAttribute>("PaymentAttribute");
    qRegisterMetaType<PaymentAttributeList>("PaymentAttributeList");
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->addWidget(m_comboBox);
    for (const PaymentAttribute& a : qAsConst(m_attributes))
        m_comboBox->addItem(QStringLiteral("name: %1; value: %2").arg(a.name(), a.value()));
}

bool AttrListMethodArgument::isSupportTypeName(const QString& typeName)
{
    static const QRegularExpression pattern(QStringLiteral("^PaymentAttribute(List)?(&)?$"));
    return pattern.match(typeName).hasMatch();
}

QGenericArgument AttrListMethodArgument::currentArg()
{
    const QString type = typeName();
    if (type.startsWith(QLatin1String("PaymentAttributeList")))
        return keep("PaymentAttributeList", QVariant::fromValue(m_attributes));
    if (type.startsWith(QLatin1String("PaymentAttribute"))) {
        const int index = m_comboBox->currentIndex();
        if (index < 0 || index >= m_attributes.size())
            return QGenericArgument();
        return keep("PaymentAttribute", QVariant::fromValue(m_attributes.at(index)));
    }
    return QGenericArgument();
}
