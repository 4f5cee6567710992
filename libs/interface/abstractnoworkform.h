#pragma once

#include <QDialog>

// Out-of-service screen. Four hidden corner buttons (1 to 4) pressed in the
// administrator combination lead into the service zone.
class AbstractNoWorkForm : public QDialog
{
    Q_OBJECT
public:
    explicit AbstractNoWorkForm(QWidget* parent = nullptr) : QDialog(parent) {}

    QString adminCombination() const { return m_combination; }

public slots:
    void onButton4Click() { buttonPressed(QLatin1Char('4')); }
    void onButton3Click() { buttonPressed(QLatin1Char('3')); }
    void onButton2Click() { buttonPressed(QLatin1Char('2')); }
    void onButton1Click() { buttonPressed(QLatin1Char('1')); }

    virtual void setMessage(QString text, bool isError = true) = 0;
    // The button numbers in order, as "1234"; other characters do not count,
    // and a combination without button numbers never matches.
    void setAdminCombination(QString combination);
    virtual void setTextState(QString text) = 0;
    virtual void updateTranslation() = 0;
    virtual void setInfo(QString version, QString build, QString owner, QString inn, QString tpin,
                         QString officeAddress, QString pointNumber, QString supportPhone) = 0;

signals:
    // The argument is empty: no phone number leads here.
    void needGoToAdmin(QString phone);

private:
    void buttonPressed(QChar button);

    QString m_combination;
    QString m_pressed;
};
