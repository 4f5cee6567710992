#pragma once

#include <QWidget>

// Page of an offer text the customer agrees to before paying.
class AbstractWgtOffer : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtOffer(QWidget* parent = nullptr) : QWidget(parent) {}

public slots:
    virtual void setCustomData(QString title, QString detail) = 0;
    virtual void setButtonProperty(QString backText, bool backVisible, QString nextText, bool nextVisible,
                                   QString middleText = QString(), bool middleVisible = false) = 0;
    virtual void setDetailStyleSheet(QString style) = 0;

signals:
    void backClicked();
    void nextClicked();
    void toMainMenuClicked();
    void resetFormTimeout(qint32 ms);
};
