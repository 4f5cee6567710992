#pragma once

#include <common/field.h>
#include <interface/abstractadminpassform.h>

#include <QDateTime>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class WgtPaymentNumber;

// The showcase's service password screen: the logo over the skin's number
// entry in password echo. It judges nothing; the service menu looks the
// password up. The password leaves only through passwordEntered.
class AdminPassForm : public AbstractAdminPassForm
{
    Q_OBJECT
public:
    explicit AdminPassForm(QWidget* parent = nullptr);
    ~AdminPassForm() override;

    WgtPaymentNumber* entry() const { return paymentNumber; }

public slots:
    void setLogo(QString path) override;
    void clearField() override;
    void setBackVisible(bool visible) override;
    void updateTranslation() override;
    void setLockedUntil(QDateTime until) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onPaymentFieldChanged(Field field);
    void onNextClicked();

private:
    void fitGaps(int height);
    void showCaption();

    // Built in code: the screen has no designer form.
    struct Layout
    {
        QGridLayout* gridLayout;
        QLabel* lLogo;
        QWidget* widget;
        QHBoxLayout* horizontalLayout;
    };
    Layout* ui;
    WgtPaymentNumber* paymentNumber;
    QString password;
    QDateTime lockedUntil;
};
