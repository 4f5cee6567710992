#pragma once

// The showcase's start page, offer, dialogs, dispense and out-of-service
// screens, each over its designer form.

#include "wgtchangeprovider.h"
#include "wgtcomplete.h"
#include "wgtmainform.h"
#include "wgtprogress.h"
#include "wgtquestion.h"

#include <interface/abstractnoworkform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtoffer.h>

namespace Ui {
class WgtCashout;
class NoWorkForm;
}

class WgtPostCheck;

// The offer: the confirmation screen inside, showing the offer as a table.
class WgtOffer : public AbstractWgtOffer
{
    Q_OBJECT
public:
    explicit WgtOffer(QWidget* parent = nullptr);
    WgtPostCheck* postCheck() const { return m_postCheck; }

    // The lines from the first to the last that is not blank, one table row
    // each; mark-up in them is kept.
    static QString offerTable(const QString& detail);

public slots:
    void setCustomData(QString title, QString detail) override;
    void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                           QString middleText = QString(), bool middleVisible = false) override;
    void setDetailStyleSheet(QString style) override;

private:
    WgtPostCheck* m_postCheck;
};

class WgtCashout : public AbstractWgtCashout
{
    Q_OBJECT
public:
    explicit WgtCashout(QWidget* parent = nullptr);
    ~WgtCashout() override;

public slots:
    void setNextEnabled(bool enabled) override;
    void setNextButtonText(QString text) override;
    // The caption over the value; the ok image once done, the coins before.
    void setInfo(QString caption, QString value, bool done) override;
    void initText() override;
    void setText(QString text) override;
    void onTimer(int secondsLeft) override;
    void updateTranslation() override;

private:
    Ui::WgtCashout* ui;
};

// Red out-of-service page: icon, message, state line, the terminal's data
// and four hidden corner buttons.
class NoWorkForm : public AbstractNoWorkForm
{
    Q_OBJECT
public:
    explicit NoWorkForm(QWidget* parent = nullptr);
    ~NoWorkForm() override;

public slots:
    void setMessage(QString text, bool isError = true) override;
    void setTextState(QString text) override;
    void updateTranslation() override;
    void setInfo(QString version, QString build, QString owner, QString inn, QString tpin, QString officeAddress,
                 QString pointNumber, QString supportPhone) override;

private:
    Ui::NoWorkForm* ui;
};
