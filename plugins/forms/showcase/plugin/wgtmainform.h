#pragma once

#include <interface/abstractwgtmainform.h>

namespace Ui {
class WgtMainForm;
}

// White page: the logo and advert head over the frame of the current page.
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
    // The one page of the frame; the pages taken out are hidden and stay
    // children of this page.
    void setMainWidget(QWidget* widget) { setContentWidget(widget); }

private:
    Ui::WgtMainForm* ui;
};
