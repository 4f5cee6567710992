#pragma once

#include <common/field.h>

#include <QStringList>
#include <QWidget>

// Entry screen for one payment field: loads the field, checks the value while
// it is typed and hands the accepted value on.
class AbstractWgtPaymentText : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtPaymentText(QWidget* parent = nullptr);

    Field currentField() const { return field; }

public slots:
    virtual void setKeyboards(QString iniPath, QStringList languages) = 0;
    virtual void setCurrentLang(QString lang) = 0;
    virtual void setFieldCaption(QString caption) = 0;
    virtual void setStep(qint32 number, qint32 count) = 0;
    virtual void setFieldLimits(QString mask, int maxLength) = 0;
    virtual void setFieldText(QString text) = 0;
    virtual QString getFieldText() = 0;
    virtual void enableNextButton(bool enabled) = 0;
    virtual void updateTranslation() = 0;
    // Run by the widget on every change of its entry line.
    virtual void onFieldChanged();

    void setPaymentField(const Field& field, qint32 stepNumber, qint32 stepCount);
    // The widget's Next key.
    void onNextClick();

signals:
    void paymentFieldChanged(Field field);
    void backClicked();
    void nextClicked();
    void resetFormTimeout(qint32 ms);

protected:
    // The value the shown text stands for, as the field takes it.
    QString currentValue();

    Field field;
    QString qtMask;
    bool maskFlag;
};
