#include "wgtoffer.h"
#include "customerscreens.h"

#include <QTextDocument>

#if QDEFAULT_LAYOUT == 15
#include "ui_wgtoffer15.h"
#else
#include "ui_wgtoffer17.h"
#endif

WgtOffer::WgtOffer(QWidget* parent) : AbstractWgtOffer(parent), ui(new QDEFAULT_FORM(WgtOffer))
{
    ui->setupUi(this);
    showTitle(ui->label->text());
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
    showTitle(title);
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
    showTitle(ui->label->text());
}

// The title has one line of the sheet's size, which some languages' titles
// (the designer's in Russian) outrun: those are set smaller to lie whole.
void WgtOffer::showTitle(const QString& title)
{
    QLabel* label = ui->label;
    label->ensurePolished();
    const bool plain = !Qt::mightBeRichText(title) && title.toHtmlEscaped() != title;
    CustomerScreens::showFittedHtml(label, plain ? Qt::convertFromPlainText(title) : title,
                                    label->contentsRect().size());
}
