#pragma once

#include <interface/abstractkeyboard.h>

#include <QHash>
#include <QPointer>

class QFrame;
class QPushButton;
class QSettings;
class QSignalMapper;
class QStackedWidget;

// The skin's touch keyboard, built at run time from one of the embedded
// designer files: 0 full text, 1 small text with an Alt layer, 2 to 4 the
// number pad with its three bottom rows.
class Keyboard : public AbstractKeyboard
{
    Q_OBJECT
public:
    enum Type {
        TextFull = 0,
        TextSmall = 1,
        NumberDotSlash = 2,
        NumberWideZero = 3,
        NumberClearCancel = 4
    };

    explicit Keyboard(int type, QWidget* parent = nullptr);
    ~Keyboard() override;

    // The resource path of the designer file of a keyboard type.
    static QString formPath(int type);

    QStringList languages() const { return m_languages; }

public slots:
    void setKeyboards(QString iniPath, QStringList languages) override;
    void setCurrentLang(QString langId) override;
    void setShift(bool on) override;
    void setCaps(bool on) override;
    void setAlt(bool on) override;
    void setNumberType(int type) override;
    void setKeyTexts(QString lang, bool caps, bool alt) override;
    bool isCaps() override;
    bool isShift() override;
    bool isAlt() override;
    QString currentLang() override;
    int keyboardType() override;
    bool setButtonText(QString objectName, QString text) override;
    void updateTranslation() override;

    void keyClicked();
    void actionClicked(int bType);

private:
    bool isNumberPad() const;
    QPushButton* key(const QString& name) const;
    void mapAction(const QString& name, ActionButtonType type);
    void refreshKeyTexts();
    void uncheck(QPushButton* button);
    QString nextLanguage() const;

    int m_type;
    QStringList m_languages;
    quint8 m_langIndex;
    QSettings* m_layouts;
    QSignalMapper* m_mapper;
    QFrame* m_frame;
    // Letter keys by object name ("pb_2_5"); the layout's own subset.
    QHash<QString, QPushButton*> m_letters;
    QPushButton* m_caps;
    QPushButton* m_shift;
    QPushButton* m_alt;
    QPushButton* m_lang;
    QPushButton* m_digits[9];
    QPushButton* m_clear;
    QPushButton* m_cancel;
    QStackedWidget* m_pages;
};
