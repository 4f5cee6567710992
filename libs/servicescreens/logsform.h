#pragma once

#include "servicescreenslayout.h"

#include <interface/abstractkeyboard.h>
#include <interface/abstractlogsform.h>

#include <QButtonGroup>

namespace Ui {
class LogsForm;
class LogsForm17;
class LogsForm15;
}

// The logs dialog: how many days, a comment typed on the full keyboard, the
// drive buttons and the status line. The base does the work and calls the
// operations below; the dialog owns only the screen.
class LogsForm : public AbstractLogsForm
{
    Q_OBJECT
public:
    explicit LogsForm(QWidget* parent = nullptr);
    ~LogsForm() override;

    AbstractKeyboard* keyboard() const { return m_keyboard; }

public slots:
    void setKeyboards(QString path, QStringList languages) override;
    void setCurrentLang(QString language) override;
    void prepare() override;
    void updateTranslation() override;

protected slots:
    void setDrives(QStringList drives) override;
    void setSaveVisible(bool visible) override;
    void setSendVisible(bool visible) override;
    void setButtonsEnable(bool enabled) override;
    void setLastState(QString text) override;
    QString getCommentText() override;
    int getDaysChecked() override;
    QString getDriveChecked() override;
    void onPrepareOk(QString size) override;
    void onPrepareError() override;
    void onSaveOk() override;
    void onSaveError() override;

    void onKeyClicked(QString text);
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType type);

private:
    // Where the package could go, when no drive is there to take it.
    QString noDriveText() const;

    SERVICESCREENS_FORM(LogsForm)* ui;
    AbstractKeyboard* m_keyboard;
    QButtonGroup m_days;
    QButtonGroup m_drives;
};
