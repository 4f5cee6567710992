#pragma once

// The showcase's start page, offer, dialogs, dispense and out-of-service
// screens, each over its designer form.

#include <interface/abstractnoworkform.h>
#include <interface/abstractwgtcashout.h>
#include <interface/abstractwgtchangeprovider.h>
#include <interface/abstractwgtcomplete.h>
#include <interface/abstractwgtmainform.h>
#include <interface/abstractwgtoffer.h>
#include <interface/abstractwgtprogress.h>
#include <interface/abstractwgtquestion.h>

namespace Ui {
class WgtMainForm;
class WgtProgress;
class WgtQuestion;
class WgtComplete;
class WgtCashout;
class WgtChangeProvider;
class NoWorkForm;
}

class WgtPostCheck;

// White page: the logo and advert head over the frame of the current page.
class WgtMainForm : public AbstractWgtMainForm
{
    Q_OBJECT
public:
    explicit WgtMainForm(QWidget* parent = nullptr);
    ~WgtMainForm() override;

    void setMainPage(QString path, bool image) override;
    void setLogoPixmap(QString path) override;
    void setContentWidget(QWidget* widget) override;

public slots:
    // The one page of the frame; the pages taken out are hidden and stay
    // children of this page.
    void setMainWidget(QWidget* widget) { setContentWidget(widget); }

private:
    Ui::WgtMainForm* ui;
};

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

class WgtProgress : public AbstractWgtProgress
{
    Q_OBJECT
public:
    explicit WgtProgress(QWidget* parent = nullptr);
    ~WgtProgress() override;

public slots:
    void setInformationText(QString text, QString detail, QString cancelText, bool cancelVisible,
                            bool cancelEnabled) override;
    // The showcase shows no icon on the wait screen.
    void setIcon(int type) override;
    void setProgressSetting(int minimum, int maximum, int value, bool textVisible,
                            QString format = QStringLiteral("%p%")) override;
    void setProgress(int value, QString detail) override;
    void updateTranslation() override;

private:
    Ui::WgtProgress* ui;
};

class WgtQuestion : public AbstractWgtQuestion
{
    Q_OBJECT
public:
    explicit WgtQuestion(QWidget* parent = nullptr);
    ~WgtQuestion() override;

public slots:
    void setQuestion(QString text, QString noText, bool noEnabled, QString yesText, bool yesEnabled) override;
    void setQuestionDetail(QString text, QString detail, QString noText, bool noEnabled, QString yesText,
                           bool yesEnabled) override;
    void setButtonVisible(bool noVisible, bool yesVisible) override;
    // Error, information and question show their page; any other hides the
    // icon area.
    void setIcon(int type) override;
    void updateTranslation() override;

private:
    Ui::WgtQuestion* ui;
};

class WgtComplete : public AbstractWgtComplete
{
    Q_OBJECT
public:
    explicit WgtComplete(QWidget* parent = nullptr);
    ~WgtComplete() override;

public slots:
    void setThankYouText(QString text) override;
    void updateTranslation() override;

private:
    Ui::WgtComplete* ui;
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

class WgtChangeProvider : public AbstractWgtChangeProvider
{
    Q_OBJECT
public:
    explicit WgtChangeProvider(QWidget* parent = nullptr);
    ~WgtChangeProvider() override;

public slots:
    void setProvidersInfo(QString stayingProviderId, QString otherProviderId) override;
    void setCustomInfo(QString text, QString stayText, QString changeText) override;
    void updateTranslation() override;

private:
    Ui::WgtChangeProvider* ui;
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
