/*
 * Declares the banknote display widgets and two editors. The display widgets show what they are
 * handed, while an editor takes a starting value and answers with editFinished() or
 * editCanceled(); closing or hiding it is left to the receiver. Child widgets belong to their Qt
 * parents.
 */
#pragma once

#include <common/banknote.h>
#include <common/banknotecountlist.h>

#include <QFrame>
#include <QHash>
#include <QList>

class AbstractKeyboard;
class QComboBox;
class QLabel;
class QPushButton;

namespace Ui {
class NumberEditView;
}

// One row of a cassette's content: nominal, "X", count.
class BanknoteCountView : public QFrame
{
    Q_OBJECT
public:
    explicit BanknoteCountView(QWidget* parent = nullptr);

    void setBanknoteCount(BanknoteCount count);

private:
    QLabel* m_nominal;
    QLabel* m_count;
};

// A column of BanknoteCountView rows.
class BanknoteCountListView : public QFrame
{
    Q_OBJECT
public:
    explicit BanknoteCountListView(QWidget* parent = nullptr);

    void setBanknotes(BanknoteCountList list);
};

// The banknote editor: a currency and one of its nominals.
class BanknoteEditView : public QFrame
{
    Q_OBJECT
public:
    explicit BanknoteEditView(QWidget* parent = nullptr);

    void setAvailableBanknotes(QHash<int, QList<double>> nominals);
    void setBanknote(Banknote banknote);
    // Nominal and currency are 0 where nothing is selected.
    Banknote currentBanknote() const;

signals:
    void editFinished(Banknote banknote);
    void editCanceled();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onComboBoxCurrencyIndexChanged(int index);
    void onComboBoxNominalIndexChanged(int index);
    void onPushButtonChangeClicked();

private:
    void fillNominals();
    void updateChangeButton();

    QComboBox* m_currency;
    QComboBox* m_nominal;
    QPushButton* m_change;
    QPushButton* m_cancel;
    // What Change is compared with; nominal and currency are zero after setBanknote() was given
    // one that is not on offer.
    Banknote m_banknote;
    // The nominals by currency id; the same ids are the item data of m_currency.
    QHash<int, QList<double>> m_nominals;
};

// The count editor: a number typed on the numeric pad.
class NumberEditView : public QFrame
{
    Q_OBJECT
public:
    explicit NumberEditView(QWidget* parent = nullptr);
    ~NumberEditView() override;

    void setValue(int value);
    // Counts from the next key or button update on, so it is best set before the value.
    void setMaximum(int maximum);
    void setPlaceholderText(QString text);

signals:
    void editFinished(int value);
    void editCanceled();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onTextChanged(QString text);
    void onKeyboardKeyClicked(QString key);
    void onDeleteClicked();
    void onChangeClicked();
    void onCancelClicked();

private:
    void updateButtons();

    Ui::NumberEditView* ui;
    // May be null, in which case no key is connected.
    AbstractKeyboard* m_keyboard;
    int m_initialValue;
    // The largest number accepted, itself included.
    int m_maximum;
};
