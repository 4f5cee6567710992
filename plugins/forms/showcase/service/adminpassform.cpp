#include "adminpassform.h"
#include "customerscreens.h"
#include "servicerecords.h"
#include "wgtpaymentnumber.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>

namespace {
// The longest password the entry takes.
const int passwordLength = 32;
// Above the logo and between the logo and the entry.
const int designGap = 40;
}

AdminPassForm::AdminPassForm(QWidget* parent) : AbstractAdminPassForm(parent), ui(new Layout)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AdminPassForm"));
    setStyleSheet(QStringLiteral("#AdminPassForm { background-color: white; }"));
    ui->gridLayout = new QGridLayout(this);
    ui->gridLayout->setHorizontalSpacing(0);
    ui->gridLayout->setVerticalSpacing(designGap);
    ui->gridLayout->setContentsMargins(0, designGap, 0, 0);
    // The screen is drawn taller than a 1280x1024 screen: the window takes
    // the screen's size and fitGaps makes the layout fit it.
    ui->gridLayout->setSizeConstraint(QLayout::SetNoConstraint);
    ui->lLogo = new QLabel(this);
    ui->lLogo->setObjectName(QStringLiteral("lLogo"));
    ui->lLogo->setFixedSize(276, 207);
    ui->lLogo->setScaledContents(true);
    ui->gridLayout->addWidget(ui->lLogo, 0, 1);
    ui->widget = new QWidget(this);
    ui->widget->setObjectName(QStringLiteral("widget"));
    ui->gridLayout->addWidget(ui->widget, 1, 0, 1, 3);
    ui->horizontalLayout = new QHBoxLayout(ui->widget);
    ui->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui->horizontalLayout->setSpacing(0);
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    QMetaObject::connectSlotsByName(this);

    paymentNumber = new WgtPaymentNumber(nullptr);
    paymentNumber->showAdminButton(false);
    paymentNumber->setPasswordMode(true);
    connect(paymentNumber, &AbstractWgtPaymentText::backClicked, this, &AbstractAdminPassForm::backClicked);
    connect(paymentNumber, &AbstractWgtPaymentText::nextClicked, this, &AdminPassForm::onNextClicked);
    connect(paymentNumber, &AbstractWgtPaymentText::paymentFieldChanged, this, &AdminPassForm::onPaymentFieldChanged);
    if (ui->widget->layout())
        ui->widget->layout()->addWidget(paymentNumber);
    clearField();
}

AdminPassForm::~AdminPassForm()
{
    delete ui;
}

void AdminPassForm::resizeEvent(QResizeEvent* event)
{
    fitGaps(event->size().height());
    AbstractAdminPassForm::resizeEvent(event);
}

// The two gaps give way first, so that the keys and the Back and Next row
// stay whole on a screen shorter than the form is drawn.
void AdminPassForm::fitGaps(int height)
{
    const int content = ui->lLogo->minimumHeight() + ui->widget->minimumSizeHint().height();
    const int gap = qBound(0, (height - content) / 2, designGap);
    if (gap == ui->gridLayout->verticalSpacing())
        return;
    ui->gridLayout->setVerticalSpacing(gap);
    ui->gridLayout->setContentsMargins(0, gap, 0, 0);
}

void AdminPassForm::setLogo(QString path)
{
    CustomerScreens::setLogoSheet(ui->lLogo, path);
}

void AdminPassForm::clearField()
{
    password.clear();
    Field field;
    field.name = QStringLiteral("password");
    field.caption = tr("Enter admin or encashment password");
    field.required = false;
    field.minLength = 0;
    field.maxLength = passwordLength;
    field.number = true;
    field.userValue = password;
    paymentNumber->setPaymentField(field, QString(), QString(), 0, 0);
    showCaption();
}

void AdminPassForm::setBackVisible(bool visible)
{
    paymentNumber->setButtonsState(visible, visible, true, !password.isEmpty());
}

void AdminPassForm::updateTranslation()
{
    paymentNumber->updateTranslation();
}

void AdminPassForm::setLockedUntil(QDateTime until)
{
    lockedUntil = until;
    showCaption();
}

// While locked the caption says so in place of asking for a password.
void AdminPassForm::showCaption()
{
    paymentNumber->setFieldCaption(lockedUntil.isValid() ? ServiceRecords::loginLockedText(lockedUntil)
                                                         : tr("Enter admin or encashment password"));
}

void AdminPassForm::onPaymentFieldChanged(Field field)
{
    password = field.userValue;
}

void AdminPassForm::onNextClicked()
{
    emit passwordEntered(password);
}
