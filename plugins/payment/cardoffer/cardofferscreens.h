#pragma once

// The card offer's own screens, laid out for 1280 x 1024 and scaled to a
// smaller display. Each only reports
// what the customer did; the plug-in decides what follows. Child widgets
// carry the object names the plug-in and its tests reach them by.

#include <QDialog>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace CardofferScreens {
// The display the screens made next are laid out for (1280 x 1024 until set).
void setDisplaySize(const QSize& display);
}

// The issuer's texts, deployment files in the offers folder; neutral
// placeholders stand in when a file is missing.
namespace CardofferTexts {
QString footer();        // "cardoffer_footer.txt": issuer's name, address and licence
QString acceptance();    // "cardoffer_acceptance.txt": what pressing accept means
QString publicOffer();   // "cardoffer_offer.html": the full public offer, rich text
}

// The full-screen dialog that carries one screen under its top band.
class CardofferMainForm : public QDialog
{
    Q_OBJECT
public:
    explicit CardofferMainForm(QWidget* parent = nullptr);

public slots:
    void setMainWidget(QWidget* widget);

private:
    QFrame* fMain;
};

// Basic conditions of the card.
class WgtOffert : public QWidget
{
    Q_OBJECT
public:
    explicit WgtOffert(QWidget* parent = nullptr);
signals:
    void cancelClicked();
    void needOffert();
    void nextClicked();
};

// The full public offer.
class WgtOffert2 : public QWidget
{
    Q_OBJECT
public:
    explicit WgtOffert2(QWidget* parent = nullptr);
    QTextEdit* offerText() const { return teOffert; }
signals:
    void cancelClicked();
    void backClicked();
    void nextClicked();
    void needResetTimer();

private:
    QTextEdit* teOffert;
};

// The mobile number on a keypad of its own.
class WgtEnterData : public QWidget
{
    Q_OBJECT
public:
    explicit WgtEnterData(QWidget* parent = nullptr);
    // The number shown; Next is enabled from ten digits on.
    void setNumber(const QString& number);

signals:
    void cancelClicked();
    void backClicked();
    void edNextClicked(QString number);
    void needResetTimer(qint32 msecs);

private slots:
    void on_pb_1_clicked() { typeDigit(1); }
    void on_pb_2_clicked() { typeDigit(2); }
    void on_pb_3_clicked() { typeDigit(3); }
    void on_pb_4_clicked() { typeDigit(4); }
    void on_pb_5_clicked() { typeDigit(5); }
    void on_pb_6_clicked() { typeDigit(6); }
    void on_pb_7_clicked() { typeDigit(7); }
    void on_pb_8_clicked() { typeDigit(8); }
    void on_pb_9_clicked() { typeDigit(9); }
    void on_pb_0_clicked() { typeDigit(0); }
    void on_pb_c_clicked();
    void on_pb_del_clicked();
    void on_pbNext_clicked();

private:
    void typeDigit(int digit);
    void keyDone();

    QLineEdit* leNumber;
    QPushButton* pbNext;
};

// Confirmation of the number, shown after "+7".
class WgtCheckData : public QWidget
{
    Q_OBJECT
public:
    explicit WgtCheckData(QWidget* parent = nullptr);
    void setNumber(const QString& number);
signals:
    void cancelClicked();
    void backClicked();
    void nextClicked();

private:
    QLabel* lNumber;
};

// The wait while the payment goes to the gateway; no buttons.
class WgtPostPay : public QDialog
{
    Q_OBJECT
public:
    explicit WgtPostPay(QWidget* parent = nullptr);
};

// The end of the sale: the card issued, or why not.
class WgtComplete : public QWidget
{
    Q_OBJECT
public:
    enum Outcome { Issued = 0, Refused = 1, InProcess = 2 };
    explicit WgtComplete(QWidget* parent = nullptr);
    void setOutcome(Outcome outcome);
    Outcome outcome() const { return m_outcome; }
signals:
    void nextClicked();

private:
    QFrame* fNumberMask;
    QLabel* lText;
    Outcome m_outcome;
};
