#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractadminpassform.h>

#include <QDateTime>

class Keyboard;

namespace Ui {
class AdminPassForm17;
class AdminPassForm15;
}

// The service password: typed masked on the number pad and handed on by
// passwordEntered as it stands; the screen checks nothing itself.
class AdminPassForm : public AbstractAdminPassForm
{
    Q_OBJECT
public:
    explicit AdminPassForm(QWidget* parent = nullptr);
    ~AdminPassForm() override;

    Keyboard* keyboard() const { return m_keyboard; }

public slots:
    void setLogo(QString path) override;
    void clearField() override;
    void setBackVisible(bool visible) override;
    void updateTranslation() override;
    void setLockedUntil(QDateTime until) override;

protected slots:
    virtual void on_leField_returnPressed();
    virtual void on_pbNext_clicked();
    virtual void on_pbDelete_clicked();
    virtual void onKeyboardKeyClicked(QString key);

private:
    void showCaption();

    QDEFAULT_FORM(AdminPassForm)* ui;
    Keyboard* m_keyboard;
    // The field's caption as the form has it, and the lock-out's end.
    QString m_caption;
    QDateTime m_lockedUntil;
};
