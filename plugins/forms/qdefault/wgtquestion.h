#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtquestion.h>

namespace Ui {
class WgtQuestion17;
class WgtQuestion15;
}

// A question with an icon, an optional detail box, and a no and a yes key.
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
    void setIcon(int type) override;
    void updateTranslation() override;

private:
    QDEFAULT_FORM(WgtQuestion)* ui;
};
