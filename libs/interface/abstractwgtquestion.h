/*
 * Declares a yes/no dialog whose text, buttons and icon are set through pure virtual slots that a
 * subclass draws, and whose outcome comes back as one of two signals.
 */
#pragma once

#include <QWidget>

// Question dialog with a no and a yes button.
class AbstractWgtQuestion : public QWidget
{
    Q_OBJECT
public:
    enum IconType {
        Error = 0,
        Information = 1,
        Question = 2,
        Wait = 3
    };
    // Makes the names known to the meta-object system; setIcon still takes the plain int.
    Q_ENUM(IconType)

    explicit AbstractWgtQuestion(QWidget* parent = nullptr) : QWidget(parent) {}

public slots:
    virtual void setQuestion(QString text, QString noText, bool noEnabled, QString yesText, bool yesEnabled) = 0;
    virtual void setQuestionDetail(QString text, QString detail, QString noText, bool noEnabled,
                                   QString yesText, bool yesEnabled) = 0;
    virtual void setButtonVisible(bool noVisible, bool yesVisible) = 0;
    // An IconType value.
    virtual void setIcon(int type) = 0;
    virtual void updateTranslation() = 0;

signals:
    void noClicked();
    void yesClicked();
};
