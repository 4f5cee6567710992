#pragma once

#include "qdefaultlayout.h"

#include <interface/abstractwgtprogress.h>

namespace Ui {
class WgtProgress17;
class WgtProgress15;
}

// Wait screen: a message with an icon, a bar (the base counts it down), a
// large detail line and a cancel key.
class WgtProgress : public AbstractWgtProgress
{
    Q_OBJECT
public:
    explicit WgtProgress(QWidget* parent = nullptr);
    ~WgtProgress() override;

public slots:
    void setInformationText(QString text, QString detail, QString cancelText, bool cancelVisible,
                            bool cancelEnabled) override;
    void setIcon(int type) override;
    void setProgressSetting(int minimum, int maximum, int value, bool textVisible,
                            QString format = QStringLiteral("%p%")) override;
    void setProgress(int value, QString detail) override;
    void updateTranslation() override;

private:
    void setDetail(const QString& detail);

    QDEFAULT_FORM(WgtProgress)* ui;
};
