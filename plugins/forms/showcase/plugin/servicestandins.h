#pragma once

// A plain stand-in for the showcase's settings editor, on the interface
// library's bases, until the skin's own lands: every operation is present.

#include <interface/abstractsettingsform.h>

class Keyboard;
class QLabel;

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
