// Members of the progress, question, completion and change-provider dialogs
// that every skin compiles against its own class headers and designer forms
// (a skin's dialogforms.h names the forms): the same widgets by object name
// in each skin. Each constructor builds the skin's form class (the type of
// its ui member).
#include "wgtchangeprovider.h"
#include "wgtcomplete.h"
#include "wgtprogress.h"
#include "wgtquestion.h"
#include "dialogforms.h"

#include "customerscreens.h"

#include <interface/paymentdatarows.h>

#include <type_traits>

// --- progress ----------------------------------------------------------------

WgtProgress::WgtProgress(QWidget* parent)
    : AbstractWgtProgress(parent), ui(new std::remove_pointer_t<decltype(ui)>)
{
    // setupUi creates the widgets behind the ui pointers, so it has to run before any line that
    // uses one of them.
    ui->setupUi(this);
    // The detail starts empty and hidden, so a first setProgressSetting, which passes the label's
    // own text on, keeps it hidden.
    ui->lDetail->clear();
    ui->lDetail->hide();
    connect(ui->pbCancel, &QPushButton::clicked, this, &AbstractWgtProgress::cancelClicked);
}

WgtProgress::~WgtProgress()
{
    // Frees only the form object with its pointers; the widgets are children of the dialog, and Qt
    // deletes them with it.
    delete ui;
}

void WgtProgress::setProgressSetting(int minimum, int maximum, int value, bool textVisible, QString format)
{
    ui->progressBar->setFormat(format);
    ui->progressBar->setTextVisible(textVisible);
    // The range goes in before the value, because QProgressBar ignores a value outside its current
    // range: going from 0..100 to 0..500 with value 300, the reverse order would drop the 300.
    ui->progressBar->setRange(minimum, maximum);
    // Passing the label's present text back keeps the detail as it was while the value changes.
    setProgress(value, ui->lDetail->text());
}

// An empty detail also hides its label, and the next text that is not empty shows it again, so
// callers need no separate call for that.
void WgtProgress::setProgress(int value, QString detail)
{
    ui->progressBar->setValue(value);
    ui->lDetail->setText(detail);
    ui->lDetail->setVisible(!detail.isEmpty());
}

// --- question ----------------------------------------------------------------

WgtQuestion::WgtQuestion(QWidget* parent)
    : AbstractWgtQuestion(parent), ui(new std::remove_pointer_t<decltype(ui)>)
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtQuestion::noClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtQuestion::yesClicked);
}

WgtQuestion::~WgtQuestion()
{
    delete ui;
}

// Hides the detail left by an earlier setQuestionDetail, so a plain question never shows an old
// one. Whether the buttons are visible is not touched: one hidden by setButtonVisible stays hidden
// for the next question too.
void WgtQuestion::setQuestion(QString text, QString noText, bool noEnabled, QString yesText, bool yesEnabled)
{
    ui->lDetail->hide();
    ui->lText->setText(text);
    ui->pbBack->setText(noText);
    ui->pbBack->setEnabled(noEnabled);
    ui->pbNext->setText(yesText);
    ui->pbNext->setEnabled(yesEnabled);
}

void WgtQuestion::setQuestionDetail(QString text, QString detail, QString noText, bool noEnabled, QString yesText,
                                    bool yesEnabled)
{
    // The plain question comes first because it hides the detail label; showing the detail before
    // this call would lose it again.
    setQuestion(text, noText, noEnabled, yesText, yesEnabled);
    ui->lDetail->setText(detail);
    ui->lDetail->show();
}

void WgtQuestion::setButtonVisible(bool noVisible, bool yesVisible)
{
    ui->pbBack->setVisible(noVisible);
    ui->pbNext->setVisible(yesVisible);
}

// --- completion --------------------------------------------------------------

WgtComplete::WgtComplete(QWidget* parent)
    : AbstractWgtComplete(parent), ui(new std::remove_pointer_t<decltype(ui)>)
{
    ui->setupUi(this);
    // The click is passed on through the base class, so users of the dialog need to know only
    // AbstractWgtComplete and not the skin's form.
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtComplete::backToMainClicked);
}

WgtComplete::~WgtComplete()
{
    delete ui;
}

void WgtComplete::setThankYouText(QString text)
{
    // The pay system's name may be long: its text ends visibly.
    CustomerScreens::showFittedText(ui->lThankyou, text);
}

// --- change provider ---------------------------------------------------------

WgtChangeProvider::WgtChangeProvider(QWidget* parent)
    : AbstractWgtChangeProvider(parent), ui(new std::remove_pointer_t<decltype(ui)>)
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtChangeProvider::backClicked);
    connect(ui->pbLeave, &QPushButton::clicked, this, &AbstractWgtChangeProvider::leaveClicked);
    connect(ui->pbChange, &QPushButton::clicked, this, &AbstractWgtChangeProvider::changeClicked);
}

WgtChangeProvider::~WgtChangeProvider()
{
    delete ui;
}

// Fills the logo form of the choice. The labels are shown explicitly because an earlier
// setCustomInfo may have hidden them; the message and the button captions stay as they were last
// set.
void WgtChangeProvider::setProvidersInfo(QString stayingProviderId, QString otherProviderId)
{
    CustomerScreens::showImage(ui->lLeaveLogo, Interface::providerLogoPath(stayingProviderId));
    CustomerScreens::showImage(ui->lChangeLogo, Interface::providerLogoPath(otherProviderId));
    ui->lLeaveLogo->show();
    ui->lChangeLogo->show();
}

// The text form of the choice: the logos are hidden, not cleared, and return with the next
// setProvidersInfo. The buttons keep their connections, so leaveClicked and changeClicked report
// the answer in both forms.
void WgtChangeProvider::setCustomInfo(QString text, QString stayText, QString changeText)
{
    ui->lLeaveLogo->hide();
    ui->lChangeLogo->hide();
    ui->lText->setText(text);
    ui->pbLeave->setText(stayText);
    ui->pbChange->setText(changeText);
}
