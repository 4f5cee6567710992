#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtmainform.h>

namespace Ui {
class WgtMainForm17;
class WgtMainForm15;
}

// The start page: logo, advert strip and the content frame of the current
// customer page.
class WgtMainForm : public AbstractWgtMainForm
{
    Q_OBJECT
public:
    explicit WgtMainForm(QWidget* parent = nullptr);
    ~WgtMainForm() override;

    void setMainPage(QString path, bool image) override;
    void setLogoPixmap(QString path) override;
    void setContentWidget(QWidget* widget) override;

public slots:
    void updateTranslation();

private:
    QDEFAULT_FORM(WgtMainForm)* ui;
};
