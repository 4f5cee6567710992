#pragma once

#include "orenenergoservice.h"

#include <interface/abstractkeyboard.h>

#include <QMap>
#include <QWidget>

class OrenEnergoServiceListItem;
class QAbstractButton;
class QLayout;
class QVBoxLayout;

// The services of an energy bill as rows with a check box and an amount
// typed on the skin's number pad, with a total line; the variants differ in
// layout and style only.
class AbstractOrenEnergoServiceList : public QWidget
{
    Q_OBJECT
public:
    // Takes the keyboard over.
    explicit AbstractOrenEnergoServiceList(AbstractKeyboard* keyboard, QWidget* parent = nullptr);
    ~AbstractOrenEnergoServiceList() override;

    virtual QString formatAmount(QString text);
    virtual void updateTotalAmount() = 0;
    virtual void setServices(const QList<OrenEnergoService>& services);
    virtual void setCurrencyId(int id);
    virtual double totalAmount();

    QList<OrenEnergoServiceListItem*> rows() const;

signals:
    void nextClicked();
    void backClicked();
    void serviceChanged(OrenEnergoService service);
    void resetFormTimeout(qint32 timeout);

protected slots:
    void onUserActive();
    void onActionButtonClicked(AbstractKeyboard::ActionButtonType buttonType);
    void onKeyboardKeyClicked(QString keyValue);
    void onBackspase();
    void onActiveChanged(bool active);
    void onFocused();

protected:
    // The form's buttons to the list's signals, the keyboard into its frame.
    void attachForm(QAbstractButton* next, QAbstractButton* back, QWidget* keyboardFrame, QLayout* keyboardLayout);
    // The total line's text: "<Total amount>: <prefix> <total> <suffix>".
    QString totalText(const QString& caption);

    int currencyId;
    AbstractKeyboard* keyboard;
    QVBoxLayout* itemsLayout;
    OrenEnergoServiceListItem* currentItem;
    QMap<OrenEnergoServiceListItem*, OrenEnergoService> items;
};
