#pragma once

#include "servicescreenslayout.h"

#include <interface/abstractnoworkform.h>

namespace Ui {
class NoWorkForm17;
class NoWorkForm15;
}

// The out-of-service screen: a message with an information or error sign,
// a state line, the dealer's details and four invisible corner buttons that
// feed the administrator combination of the base.
class NoWorkForm : public AbstractNoWorkForm
{
    Q_OBJECT
public:
    explicit NoWorkForm(QWidget* parent = nullptr);
    ~NoWorkForm() override;

public slots:
    // isError defaults to true: a message alone is an error.
    void setMessage(QString messageText, bool isError = true) override;
    void setTextState(QString state) override;
    void updateTranslation() override;
    void setInfo(QString version, QString build, QString owner, QString inn, QString tpin, QString officeAddress,
                 QString pointNumber, QString supportPhone) override;

private:
    SERVICESCREENS_FORM(NoWorkForm)* ui;
};
