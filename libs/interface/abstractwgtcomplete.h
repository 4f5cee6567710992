#pragma once

#include <QWidget>

// Thank-you page at the end of a payment.
class AbstractWgtComplete : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtComplete(QWidget* parent = nullptr) : QWidget(parent) {}

public slots:
    virtual void setThankYouText(QString text) = 0;
    virtual void updateTranslation() = 0;

signals:
    void backToMainClicked();
};
