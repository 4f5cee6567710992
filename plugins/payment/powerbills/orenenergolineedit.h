#pragma once

#include <QLineEdit>

// A line edit that says when it takes the focus, and is wide enough for
// its placeholder at the font its style sheets give it.
class OrenEnergoLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit OrenEnergoLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    QSize sizeHint() const override;

signals:
    void focused();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
