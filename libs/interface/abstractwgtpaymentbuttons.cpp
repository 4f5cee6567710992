#include "abstractwgtpaymentbuttons.h"
#include "buttonmapping.h"
#include "paymentdatarows.h"

AbstractWgtPaymentButtons::AbstractWgtPaymentButtons(QWidget* parent)
    : QWidget(parent), m_page(0)
{
}

void AbstractWgtPaymentButtons::setMapping(QList<QObject*> buttons)
{
    m_buttons = buttons;
    Interface::mapButtons(this, buttons, [this](int i) { onSelectValue(i); });
}

int AbstractWgtPaymentButtons::pageCount() const
{
    const int perPage = m_buttons.size();
    return perPage > 0 ? (m_field.values.size() + perPage - 1) / perPage : 0;
}

void AbstractWgtPaymentButtons::setPaymentField(const Field& field, int stepNumber, int stepCount, bool firstPage)
{
    m_field = field;
    if (firstPage)
        m_page = 0;
    setFieldCaption(Interface::fieldCaption(field.caption));
    setStep(stepNumber, stepCount);
    refreshPage();
}

void AbstractWgtPaymentButtons::refreshPage()
{
    const int perPage = m_buttons.size();
    m_page = qBound(0, m_page, qMax(0, pageCount() - 1));
    for (int i = 0; i < perPage; ++i) {
        const int index = m_page * perPage + i;
        setVariantInfo(m_buttons.at(i), index < m_field.values.size() ? m_field.values.at(index).value : QString());
    }
    changeBackButtonText(m_page == 0);
    showBackButton(true);
    showNextButton(m_page + 1 < pageCount());
}

void AbstractWgtPaymentButtons::onSelectValue(int index)
{
    const int i = m_page * m_buttons.size() + index;
    if (index < 0 || i >= m_field.values.size())
        return;
    m_field.userValue = m_field.values.at(i).key;
    emit paymentFieldChanged(m_field);
    emit nextClicked();
}

void AbstractWgtPaymentButtons::onNextPage()
{
    if (m_page + 1 < pageCount()) {
        ++m_page;
        refreshPage();
    }
}

void AbstractWgtPaymentButtons::onPrevPage()
{
    if (m_page > 0) {
        --m_page;
        refreshPage();
    } else {
        emit backClicked();
    }
}
