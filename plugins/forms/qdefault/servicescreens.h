#pragma once

// A plain stand-in for the settings screen, on the interface library's base,
// until it gets its own forms: every operation is present.

#include <interface/abstractsettingsform.h>

class Keyboard;
class QLabel;
class QLineEdit;
class QPushButton;

class SettingsForm : public AbstractSettingsForm
{
    Q_OBJECT
public:
    explicit SettingsForm(QWidget* parent = nullptr);
    Keyboard* keyboard() const { return m_keyboard; }

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString lang) override;
    void setSettings(QString skin) override;
    void setResultCheckConnection(bool ok, QString text) override;
    void setCollectorList(QList<Collector> collectors) override;
    void updateTime(QDateTime now) override;
    void updateTranslation() override;

private:
    Keyboard* m_keyboard;
    QLabel* m_state;
};
