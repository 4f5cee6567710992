#pragma once

#include <QWidget>

class OrenEnergoLineEdit;
class QCheckBox;
class QLabel;

// One row of the service list: check box, name, amount between the
// currency's prefix and suffix. The amount is typed through the list's keys.
class OrenEnergoServiceListItem : public QWidget
{
    Q_OBJECT
public:
    explicit OrenEnergoServiceListItem(QWidget* parent = nullptr);

    bool isActive() const;
    void setActive(bool active);
    double amount() const;
    void setAmount(double amount);
    void setName(const QString& name);
    void setCurrencyPrefix(const QString& prefix);
    void setCurrencySuffix(const QString& suffix);
    void insertKey(const QString& key);
    void backspace();
    void setFocusedStyle();
    void setNormalStyle();

    // Spaces between groups of three digits from the right.
    static QString groupDigits(QString text);

    QString text() const;

signals:
    void activeChanged(bool actived);
    void focused();

private slots:
    void onLineEditValueTextChanged(QString text);

private:
    QCheckBox* checkBox;
    QLabel* nameLabel;
    QLabel* prefixLabel;
    OrenEnergoLineEdit* lineEdit;
    QLabel* suffixLabel;
};
