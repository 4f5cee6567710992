#include "wgtoffer.h"

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtoffer15.h"
#else
#include "ui_wgtoffer17.h"
#endif

WgtOffer::WgtOffer(QWidget* parent) : AbstractWgtOffer(parent), ui(new QDEFAULT_FORM(WgtOffer))
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractWgtOffer::backClicked);
    connect(ui->pbNext, &QPushButton::clicked, this, &AbstractWgtOffer::nextClicked);
    connect(ui->pbBackToMain, &QPushButton::clicked, this, &AbstractWgtOffer::toMainMenuClicked);
}

WgtOffer::~WgtOffer()
{
    delete ui;
}

void WgtOffer::setCustomData(QString title, QString detail)
{
    ui->label->setText(title);
    ui->lPayFields->setText(detail);
}

void WgtOffer::setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                 QString middleText, bool middleVisible)
{
    ui->pbBack->setText(backText);
    ui->pbBack->setVisible(backVisible);
    ui->pbNext->setText(nextText);
    ui->pbNext->setVisible(nextVisible);
    ui->pbBackToMain->setText(middleText);
    ui->pbBackToMain->setVisible(middleVisible);
}

void WgtOffer::setDetailStyleSheet(QString style)
{
    ui->lPayFields->setStyleSheet(style);
}

void WgtOffer::updateTranslation()
{
    ui->retranslateUi(this);
}
