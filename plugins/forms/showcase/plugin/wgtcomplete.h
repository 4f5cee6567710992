#pragma once

#include <interface/abstractwgtcomplete.h>

namespace Ui {
class WgtComplete;
}

// Thank you, over the backdrop: the receipt note and a main-menu key.
class WgtComplete : public AbstractWgtComplete
{
    Q_OBJECT
public:
    explicit WgtComplete(QWidget* parent = nullptr);
    ~WgtComplete() override;

public slots:
    void setThankYouText(QString text) override;
    void updateTranslation() override;

private:
    Ui::WgtComplete* ui;
};
