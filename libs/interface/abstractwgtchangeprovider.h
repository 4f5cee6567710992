#pragma once

#include <QWidget>

// Offer to change the provider when the entered number belongs to another one.
class AbstractWgtChangeProvider : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWgtChangeProvider(QWidget* parent = nullptr) : QWidget(parent) {}

public slots:
    virtual void setProvidersInfo(QString stayingProviderId, QString otherProviderId) = 0;
    virtual void setCustomInfo(QString text, QString stayText, QString changeText) = 0;
    virtual void updateTranslation() = 0;

signals:
    void backClicked();
    void leaveClicked();
    void changeClicked();
};
