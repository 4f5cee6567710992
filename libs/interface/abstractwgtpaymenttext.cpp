#include "abstractwgtpaymenttext.h"
#include "paymentdatarows.h"

AbstractWgtPaymentText::AbstractWgtPaymentText(QWidget* parent)
    : QWidget(parent), maskFlag(false)
{
}

void AbstractWgtPaymentText::setPaymentField(const Field& newField, qint32 stepNumber, qint32 stepCount)
{
    field = newField;
    setFieldCaption(Interface::fieldCaption(field.caption));
    setStep(stepNumber, stepCount);
    maskFlag = false;
    qtMask.clear();
    Field::delphiToQtMask(field.mask, qtMask, maskFlag);
    setFieldLimits(qtMask, field.maxLength);
    setFieldText(field.userValue.isEmpty() ? field.defaultValue : field.userValue);
    onFieldChanged();
}

QString AbstractWgtPaymentText::currentValue()
{
    return field.valueFromText(getFieldText());
}

void AbstractWgtPaymentText::onFieldChanged()
{
    enableNextButton(field.check(currentValue()));
}

void AbstractWgtPaymentText::onNextClick()
{
    const QString value = currentValue();
    if (!field.check(value))
        return;
    field.userValue = value;
    emit paymentFieldChanged(field);
    emit nextClicked();
}
