/*
 * Shows the logs dialog and answers the base's questions about days, drive and comment straight
 * from the widgets, so the choices have no second copy. Button clicks go directly to the base's
 * slots, and its results come back as texts for the status line. The build picks one of three
 * designer forms and the matching way to place the keyboard. Without a registered keyboard maker
 * m_keyboard stays null, which is why its uses are guarded.
 */
#include "logsform.h"
#include "keyboardmaker.h"

#if defined(SERVICESCREENS_SHOWCASE)
#include "ui_logsform.h"
#elif SERVICESCREENS_LAYOUT == 15
#include "ui_logsform15.h"
#else
#include "ui_logsform17.h"
#endif

#include <QCoreApplication>
#include <QDir>

#ifdef SERVICESCREENS_SHOWCASE
#include "keyboard.h"

#include <QVBoxLayout>
#endif

namespace {
// Key of the property in which a drive button keeps its full mount point, as its text is only the
// shortened caption.
const char* const driveProperty = "drive";
// The designer texts translate in the context of the form's name.
#ifndef SERVICESCREENS_SHOWCASE
const char* const formContext = SERVICESCREENS_LAYOUT == 15 ? "LogsForm15" : "LogsForm17";
#endif

// A mount point is too long for a drive button: the button shows its last
// component, the whole text when there is none.
QString driveCaption(const QString& drive)
{
    QString trimmed = drive;
    while (trimmed.size() > 1 && (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\'))))
        trimmed.chop(1);
    // Without a separator the cut is -1 and mid() starts at 0: "E:\" is trimmed to "E:" and stays
    // whole, while "/media/usb1/" becomes "usb1". For "/" nothing follows the cut, so the full
    // text is returned.
    const int cut = qMax(trimmed.lastIndexOf(QLatin1Char('/')), trimmed.lastIndexOf(QLatin1Char('\\')));
    const QString last = trimmed.mid(cut + 1);
    return last.isEmpty() ? drive : last;
}
}

LogsForm::LogsForm(QWidget* parent) : AbstractLogsForm(parent), ui(new SERVICESCREENS_FORM(LogsForm)), m_keyboard(nullptr)
{
    ui->setupUi(this);
    connect(ui->pbBack, &QPushButton::clicked, this, &AbstractLogsForm::onBackClick);
    connect(ui->pbSend, &QPushButton::clicked, this, &AbstractLogsForm::onSendClick);
    connect(ui->pbSave, &QPushButton::clicked, this, &AbstractLogsForm::onSaveClick);

#ifdef SERVICESCREENS_SHOWCASE
    // The showcase's keyboard is the shared one built from the skin's own full keyboard form.
    m_keyboard = new Keyboard(Keyboard::TextFull);
    auto* holder = new QVBoxLayout(ui->wKeyboard);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(m_keyboard);
    ui->wKeyboard->setFixedSize(m_keyboard->width(), m_keyboard->height());
#else
    m_keyboard = ServiceScreens::placeKeyboard(0, ui->fKeyboard);
#endif
    if (m_keyboard) {
        connect(m_keyboard, &AbstractKeyboard::keyboardKeyClicked, this, &LogsForm::onKeyClicked);
        connect(m_keyboard, &AbstractKeyboard::actionButtonClicked, this, &LogsForm::onActionButtonClicked);
    }

    m_days.setExclusive(true);
    m_drives.setExclusive(true);
    // The button id is the day count itself, so getDaysChecked() returns checkedId() as it is: 3
    // from the start, 0 for all days.
    const QList<QPair<QPushButton*, int>> days = {{ui->pb_days_1, 1},   {ui->pb_days_3, 3},   {ui->pb_days_5, 5},
                                                  {ui->pb_days_7, 7},   {ui->pb_days_10, 10}, {ui->pb_days_14, 14},
                                                  {ui->pb_days_30, 30}, {ui->pb_days_all, 0}};
    for (const auto& d : days)
        m_days.addButton(d.first, d.second);
    ui->pb_days_3->setChecked(true);
}

LogsForm::~LogsForm()
{
    delete ui;
}

void LogsForm::setKeyboards(QString path, QStringList languages)
{
    if (m_keyboard)
        m_keyboard->setKeyboards(path, languages);
}

void LogsForm::setCurrentLang(QString language)
{
    if (m_keyboard)
        m_keyboard->setCurrentLang(language);
}

void LogsForm::prepare()
{
    setSendVisible(true);
    setSaveVisible(false);
    setLastState(tr("Logs now preparing(stage 1)"));
    ui->leComment->clear();
    setButtonsEnable(true);
    // Runs after the texts and buttons are reset. The drive check follows it, so the missing-drive
    // text replaces whatever status stood there.
    init();
    if (m_drives.buttons().isEmpty())
        setLastState(noDriveText());
}

QString LogsForm::noDriveText() const
{
    return tr("No writable drive under %1").arg(mediaRoots().join(QLatin1String(", ")));
}

void LogsForm::setDrives(QStringList drives)
{
    for (QAbstractButton* b : m_drives.buttons()) {
        // The button leaves the group at once but lives until the event loop deletes it, so
        // checkedButton() can no longer return an old drive.
        m_drives.removeButton(b);
        b->deleteLater();
    }
    for (const QString& drive : drives) {
#ifdef SERVICESCREENS_SHOWCASE
        auto* b = new QPushButton(ui->wOption);
        b->setFixedSize(70, 70);
#else
        auto* b = new QPushButton(ui->wDisks);
        b->setFixedWidth(ui->pb_days_1->width());
        b->setFixedHeight(ui->pb_days_1->height());
#endif
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->setText(driveCaption(drive));
        b->setProperty(driveProperty, drive);
        ui->disk_layout->addWidget(b);
        // Adding a checked button to the exclusive group unchecks the previous one: of three
        // drives the last ends up chosen. An empty list leaves none chosen.
        b->setChecked(true);
        m_drives.addButton(b);
    }
}

void LogsForm::setSaveVisible(bool visible)
{
    ui->pbSave->setVisible(visible);
}

void LogsForm::setSendVisible(bool visible)
{
    ui->pbSend->setVisible(visible);
}

// Pending events are handled before this returns, so other slots may run inside the call: have the
// state in order first.
void LogsForm::setButtonsEnable(bool enabled)
{
    ui->pbSend->setEnabled(enabled);
    ui->pbSave->setEnabled(enabled);
    ui->pbBack->setEnabled(enabled);
    // Repaints the buttons before the base goes on with its work.
    QCoreApplication::processEvents();
}

void LogsForm::setLastState(QString text)
{
    ui->lLastState->setText(text);
}

QString LogsForm::getCommentText()
{
    return ui->leComment->text();
}

int LogsForm::getDaysChecked()
{
    return m_days.checkedId();
}

// Returns the full mount point, not the caption. It is empty when no drive is checked, and
// onSaveError() picks its text by that.
QString LogsForm::getDriveChecked()
{
    QAbstractButton* b = m_drives.checkedButton();
    return b ? b->property(driveProperty).toString() : QString();
}

void LogsForm::onPrepareOk(QString size)
{
    setLastState(tr("Logs prepared") + tr(". Complete size: ") + size);
}

void LogsForm::onPrepareError()
{
    setLastState(tr("Last logs was not prepared(with error) "));
}

void LogsForm::onSaveOk()
{
    // With /media/usb1 checked and a shortName of logs.zip the text names /media/usb1/logs.zip.
    setLastState(tr("Logs saved to %1")
                     .arg(QDir(getDriveChecked()).filePath(currentReport().value(QStringLiteral("shortName")))));
}

void LogsForm::onSaveError()
{
    const QString drive = getDriveChecked();
    setLastState(drive.isEmpty() ? noDriveText() : tr("Logs not saved to %1").arg(drive));
}

// Also empties the typed comment and, outside the showcase, the status line.
void LogsForm::updateTranslation()
{
#ifdef SERVICESCREENS_SHOWCASE
    // The form's texts: the comment empties, the last state stays.
    ui->retranslateUi(this);
#else
    auto tr17 = [](const char* text) { return QCoreApplication::translate(formContext, text); };
    setWindowTitle(tr17("Form"));
    ui->pbBack->setText(tr17("Back"));
    ui->pbSend->setText(tr17("Prepare"));
    ui->leComment->setText(QString());
    ui->label_36->setText(tr17("Comments"));
    ui->label_33->setText(tr17("Logs day count for send"));
    ui->label_disk->setText(tr17("Select drive"));
    ui->lLastState->setText(QString());
    ui->pbSave->setText(tr17("Save to drive"));
#endif
    if (m_keyboard)
        m_keyboard->updateTranslation();
}

void LogsForm::onKeyClicked(QString text)
{
    ui->leComment->insert(text);
}

// Backspace and Tab also switch an active shift off; other action types do nothing here.
void LogsForm::onActionButtonClicked(AbstractKeyboard::ActionButtonType type)
{
    if (type == AbstractKeyboard::Backspace) {
        ui->leComment->backspace();
        if (m_keyboard && m_keyboard->isShift())
            m_keyboard->setShift(false);
    } else if (type == AbstractKeyboard::Tab) {
        if (m_keyboard && m_keyboard->isShift())
            m_keyboard->setShift(false);
        onKeyClicked(QStringLiteral("\t"));
    }
}
