#include "g50.h"

#include <interface/abstractforms.h>
#include <interface/abstractwgtquestion.h>

G50::G50()
    : AbstractGroup(50), questionForm(nullptr)
{
}

G50::~G50()
{
    if (questionForm && forms) {
        forms->removeWidget(questionForm);
        delete questionForm;
    }
}

void G50::showGroup(bool)
{
    // The kiosk always sets the forms first; without them there is nothing to show.
    if (!forms)
        return;
    if (!questionForm) {
        questionForm = forms->createWgtQuestion();
        connect(questionForm, &AbstractWgtQuestion::noClicked, this, &AbstractGroup::backClicked);
        connect(questionForm, &AbstractWgtQuestion::yesClicked, this, &AbstractGroup::backClicked);
    }
    questionForm->setQuestion(tr("Under construction"), tr("Back"), true, tr("Next"), false);
    questionForm->setIcon(1);
    forms->setAndShowCentralWidget(questionForm);
    emit resetTimer(30000);
}
