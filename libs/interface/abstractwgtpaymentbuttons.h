#pragma once

#include <common/field.h>

#include <QList>
#include <QWidget>

// A list field entered by choice buttons, page by page.
class AbstractWgtPaymentButtons : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtPaymentButtons(QWidget* parent = nullptr);

    // The value buttons in screen order; a press on button i reaches onSelectValue(i).
    void setMapping(QList<QObject*> buttons);

    Field currentField() const { return m_field; }
    int currentPage() const { return m_page; }
    int pageCount() const;

public slots:
    virtual void refreshPage();
    // firstPage: start again from the first page of values.
    virtual void setPaymentField(const Field& field, int stepNumber, int stepCount, bool firstPage);
    virtual void setFieldCaption(QString caption) = 0;
    virtual void setStep(qint32 number, qint32 count) = 0;
    // An empty text hides the button.
    virtual void setVariantInfo(QObject* button, QString text) = 0;
    virtual void showNextButton(bool visible) = 0;
    virtual void showBackButton(bool visible) = 0;
    // true: the back key leaves the field ("Back"); false: it turns the page back.
    virtual void changeBackButtonText(bool back) = 0;
    virtual void updateTranslation() = 0;
    virtual void onSelectValue(int index);
    virtual void onNextPage();
    // On the first page: back to the previous step.
    virtual void onPrevPage();

signals:
    void paymentFieldChanged(Field field);
    void backClicked();
    void nextClicked();

private:
    QList<QObject*> m_buttons;
    Field m_field;
    int m_page;
};
