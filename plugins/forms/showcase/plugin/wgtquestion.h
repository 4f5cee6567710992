#pragma once

#include <interface/abstractwgtquestion.h>

namespace Ui {
class WgtQuestion;
}

// A question over the backdrop: icon, text, optional detail, back and next.
class WgtQuestion : public AbstractWgtQuestion
{
    Q_OBJECT
public:
    explicit WgtQuestion(QWidget* parent = nullptr);
    ~WgtQuestion() override;

public slots:
    void setQuestion(QString text, QString noText, bool noEnabled, QString yesText, bool yesEnabled) override;
    void setQuestionDetail(QString text, QString detail, QString noText, bool noEnabled, QString yesText,
                           bool yesEnabled) override;
    void setButtonVisible(bool noVisible, bool yesVisible) override;
    // Error, information and question show their page; any other hides the
    // icon area.
    void setIcon(int type) override;
    void updateTranslation() override;

private:
    Ui::WgtQuestion* ui;
};
