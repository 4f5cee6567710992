#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>

// Collection of the kiosk's logs onto a removable drive: "Prepare" packs the
// logs of the chosen days with the comment, "Save" copies the package to the
// chosen drive. The package is thrown away on Back, on a new prepare and
// when the screen goes.
class AbstractLogsForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractLogsForm(QWidget* parent = nullptr) : QDialog(parent), m_busy(false) {}
    ~AbstractLogsForm() override;

    // Offers the removable drives mounted now and forgets an earlier package.
    void init();
    // The writable volumes mounted below the media folders, sorted.
    static QStringList removableDrives();
    // Where removable volumes are mounted: /media, /run/media and /mnt;
    // TARVIK_MEDIA_ROOTS (folders parted by ':') names others, for tests.
    static QStringList mediaRoots();
    QMap<QString, QString> currentReport() const { return m_report; }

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

    void onBackClick();
    void onSendClick();
    void onSaveClick();

signals:
    void backClicked();

private:
    QMap<QString, QString> m_report;
    // A run is on: taps that setButtonsEnable lets through meanwhile start nothing.
    bool m_busy;
};
