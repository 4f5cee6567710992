/*
 * Takes digits from a number pad into leField and emits the field's text on Next or Return. The
 * caption has two sources, the designer text and a lock-out notice, and showCaption chooses
 * between them whenever the lock or the language changes.
 */
#include "adminpassform.h"
#include "customerscreens.h"
#include "keyboard.h"
#include "servicerecords.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_adminpassform15.h"
#else
#include "ui_adminpassform17.h"
#endif

AdminPassForm::AdminPassForm(QWidget* parent)
    : AbstractAdminPassForm(parent), ui(new QDEFAULT_FORM(AdminPassForm)), m_keyboard(nullptr)
{
    ui->setupUi(this);
    // Kept because showCaption may overwrite the label, and the prompt has to come back when the
    // lock ends.
    m_caption = ui->lFieldCaption->text();
    m_keyboard = new Keyboard(Keyboard::NumberWideZero);
    // The pad inside the frame's border, which would cut its edges otherwise.
    const int border = 2 * ui->fKeyboard->frameWidth();
    ui->fKeyboard->setFixedSize(m_keyboard->width() + border, m_keyboard->height() + border);
    ui->verticalLayout->addWidget(m_keyboard);
    connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &AdminPassForm::onKeyboardKeyClicked);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractAdminPassForm::backClicked);
}

AdminPassForm::~AdminPassForm()
{
    delete ui;
}

void AdminPassForm::setLogo(QString path)
{
    CustomerScreens::setLogoSheet(ui->lLogo, path);
}

void AdminPassForm::clearField()
{
    ui->leField->clear();
}

void AdminPassForm::setBackVisible(bool visible)
{
    ui->pbBack->setVisible(visible);
}

void AdminPassForm::updateTranslation()
{
    ui->retranslateUi(this);
    ui->lLogo->setText(QString());
    // Read straight after retranslateUi, while the label holds the translated prompt; once
    // showCaption has run it may hold the lock notice instead.
    m_caption = ui->lFieldCaption->text();
    showCaption();
    m_keyboard->updateTranslation();
}

void AdminPassForm::setLockedUntil(QDateTime until)
{
    // Only validity counts, with no look at the clock here: the notice stays until an invalid
    // QDateTime is set.
    m_lockedUntil = until;
    showCaption();
}

// While locked the caption says so in place of asking for a password.
void AdminPassForm::showCaption()
{
    ui->lFieldCaption->setText(m_lockedUntil.isValid() ? ServiceRecords::loginLockedText(m_lockedUntil) : m_caption);
}

void AdminPassForm::onKeyboardKeyClicked(QString key)
{
    ui->leField->insert(key);
}

void AdminPassForm::on_pbDelete_clicked()
{
    ui->leField->backspace();
}

void AdminPassForm::on_pbNext_clicked()
{
    emit passwordEntered(ui->leField->text());
}

void AdminPassForm::on_leField_returnPressed()
{
    on_pbNext_clicked();
}
