#pragma once

#include <QLineEdit>

// A line edit that says when it takes the focus.
class OrenEnergoLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit OrenEnergoLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void focused();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
