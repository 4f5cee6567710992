/*
 * Supplies sample providers as the argument of a method under test. The list is fetched once at
 * construction and the box is filled in the same order, so a row of the box is also an index into
 * m_providers.
 */
#include "prvlistmethodargument.h"

#include "testdata.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRegularExpression>

PrvListMethodArgument::PrvListMethodArgument(QWidget* parent)
    : AbstractMethodArgument(parent), m_comboBox(new QComboBox), m_providers(TestData::providerList())
{
    // Queued calls to objects of other threads need the types registered.
    qRegisterMetaType<Provider>("Provider");
    qRegisterMetaType<QList<Provider>>("ProviderList");
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->addWidget(m_comboBox);
    for (const Provider& p : qAsConst(m_providers))
        m_comboBox->addItem(p.id);
}

bool PrvListMethodArgument::isSupportTypeName(const QString& typeName)
{
    // Matches the whole name: "Provider", "ProviderList" and both with "&" pass, while "Provider*"
    // does not.
    static const QRegularExpression pattern(QStringLiteral("^Provider(List)?(&)?$"));
    return pattern.match(typeName).hasMatch();
}

QGenericArgument PrvListMethodArgument::currentArg()
{
    // The longer name is tested first, since "ProviderList" also starts with "Provider" and would
    // otherwise yield a single provider.
    const QString type = typeName();
    if (type.startsWith(QLatin1String("ProviderList")))
        return keep("ProviderList", QVariant::fromValue(m_providers));
    if (type.startsWith(QLatin1String("Provider"))) {
        const int index = m_comboBox->currentIndex();
        // The index is -1 when nothing is selected; the caller then gets an empty argument.
        if (index < 0 || index >= m_providers.size())
            return QGenericArgument();
        return keep("Provider", QVariant::fromValue(m_providers.at(index)));
    }
    return QGenericArgument();
}
