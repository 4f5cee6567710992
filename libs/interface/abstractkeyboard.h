/*
 * Defines the contract between a skin's on-screen keyboard and the screens that host it. A host
 * sets layout, language and modifier state through the pure virtual slots and can read most of
 * that state back. Key presses come back as signals, with text in keyboardKeyClicked and function
 * keys as an ActionButtonType in actionButtonClicked.
 */
#pragma once

#include <QStringList>
#include <QWidget>

// On-screen keyboard of a skin. Hosts receive input only through the signals.
class AbstractKeyboard : public QWidget
{
    Q_OBJECT
public:
    enum ActionButtonType {
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3,
        Enter = 4,
        Backspace = 5,
        Lang = 6,
        Alt = 7,
        Shift = 8,
        Caps = 9,
        Tab = 10
    };
    // Makes the value names readable through the meta-object, for example in debug output.
    Q_ENUM(ActionButtonType)

    explicit AbstractKeyboard(QWidget* parent = nullptr) : QWidget(parent) {}

public slots:
    virtual void setKeyboards(QString iniPath, QStringList languages) = 0;
    virtual void setCurrentLang(QString langId) = 0;
    virtual void setShift(bool on) = 0;
    virtual void setCaps(bool on) = 0;
    virtual void setAlt(bool on) = 0;
    virtual void setNumberType(int type) = 0;
    virtual void setKeyTexts(QString lang, bool caps, bool alt) = 0;
    virtual bool isCaps() = 0;
    virtual bool isShift() = 0;
    virtual bool isAlt() = 0;
    virtual QString currentLang() = 0;
    virtual int keyboardType() = 0;
    virtual bool setButtonText(QString objectName, QString text) = 0;
    virtual void updateTranslation() = 0;

signals:
    void keyboardKeyClicked(QString text);
    void actionButtonClicked(AbstractKeyboard::ActionButtonType type);
    void userActive();
    void cancelClicked();
    void clearClicked();
};

// Lets the type be stored in a QVariant.
Q_DECLARE_METATYPE(AbstractKeyboard::ActionButtonType)
