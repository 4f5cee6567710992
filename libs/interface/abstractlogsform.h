#pragma once

#include <QDialog>
#include <QStringList>

// Collection of the kiosk's logs, sent or saved to a removable drive.
class AbstractLogsForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractLogsForm(QWidget* parent = nullptr) : QDialog(parent) {}

    // Offers the removable drives mounted now.
    void init();
    static QStringList removableDrives();

public slots:
    virtual void setKeyboards(QString iniPath, QStringList languages) = 0;
    virtual void setCurrentLang(QString lang) = 0;
    virtual void prepare() = 0;
    virtual void setDrives(QStringList drives) = 0;
    virtual void setSaveVisible(bool visible) = 0;
    virtual void setSendVisible(bool visible) = 0;
    virtual void setButtonsEnable(bool enabled) = 0;
    virtual void setLastState(QString text) = 0;
    virtual QString getCommentText() = 0;
    virtual int getDaysChecked() = 0;
    virtual QString getDriveChecked() = 0;
    virtual void onPrepareOk(QString size) = 0;
    virtual void onPrepareError() = 0;
    virtual void onSaveOk() = 0;
    virtual void onSaveError() = 0;
    virtual void updateTranslation() = 0;

    void onBackClick() { emit backClicked(); }
    void onSendClick();
    void onSaveClick();

signals:
    void backClicked();
};
