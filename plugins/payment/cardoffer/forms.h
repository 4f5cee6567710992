#pragma once

#include <QObject>

class CardofferMainForm;
class QWidget;
class WgtCheckData;
class WgtComplete;
class WgtEnterData;
class WgtOffert;
class WgtOffert2;
class WgtPostPay;

// The card offer's seven windows, made by init without a parent and deleted
// with the set.
class Forms : public QObject
{
    Q_OBJECT
public:
    explicit Forms(QObject* parent = nullptr);
    ~Forms() override;

    WgtOffert* wgtOffert;
    WgtOffert2* wgtOffert2;
    WgtEnterData* wgtEnterData;
    WgtCheckData* wgtCheckData;
    WgtPostPay* wgtPostPay;
    WgtComplete* wgtComplete;
    CardofferMainForm* mainForm;

    QList<QWidget*> windows() const;
    // Deletes the seven windows; init makes them anew.
    void clear();

public slots:
    virtual void init();
    // Hides every window but widget (none: all of them).
    virtual void hideAllWithExcept(QWidget* widget = nullptr);
};
