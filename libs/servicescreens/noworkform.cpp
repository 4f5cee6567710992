#include "noworkform.h"

#if SERVICESCREENS_LAYOUT == 15
#include "ui_noworkform15.h"
#else
#include "ui_noworkform17.h"
#endif

namespace {

const char* const entryFormat = "<span style='font-size: 16px'><span style='font-weight: bold;'>%1: </span>"
                                "<span>%2</span></span>";

// The dealer's values come from the settings: shown as text, never as markup.
QString entry(const QString& caption, const QString& value)
{
    return QString::fromLatin1(entryFormat).arg(caption, value.toHtmlEscaped());
}

QString paragraph(const QList<QPair<QString, QString>>& entries)
{
    QStringList shown;
    for (const auto& e : entries) {
        if (!e.second.isEmpty())
            shown << entry(e.first, e.second);
    }
    return QStringLiteral("<p>%1</p>").arg(shown.join(QLatin1Char(' ')));
}

}

NoWorkForm::NoWorkForm(QWidget* parent) : AbstractNoWorkForm(parent), ui(new SERVICESCREENS_FORM(NoWorkForm))
{
    ui->setupUi(this);
    ui->lTextState->setText(QString());
    connect(ui->pbService1, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton1Click);
    connect(ui->pbService2, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton2Click);
    connect(ui->pbService3, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton3Click);
    connect(ui->pbService4, &QPushButton::clicked, this, &AbstractNoWorkForm::onButton4Click);
}

NoWorkForm::~NoWorkForm()
{
    delete ui;
}

void NoWorkForm::setMessage(QString messageText, bool isError)
{
    ui->lText->setText(messageText);
    ui->lError->setVisible(isError);
    ui->lInformation->setVisible(!isError);
}

void NoWorkForm::setTextState(QString state)
{
    ui->lTextState->setText(state);
}

void NoWorkForm::updateTranslation()
{
    ui->retranslateUi(this);
}

void NoWorkForm::setInfo(QString version, QString build, QString owner, QString inn, QString tpin,
                         QString officeAddress, QString pointNumber, QString supportPhone)
{
    const QString versionEntry = entry(tr("version"), QStringLiteral("%1.%2").arg(version, build));
    ui->lDealerInfo->setText(versionEntry
                             + paragraph({{tr("The owner of the terminal"), owner}, {tr("INN"), inn},
                                          {tr("TPIN"), tpin}})
                             + paragraph({{tr("Office address"), officeAddress}, {tr("Point number"), pointNumber},
                                          {tr("Support phone"), supportPhone}}));
}
