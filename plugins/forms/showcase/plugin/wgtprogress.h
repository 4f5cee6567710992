#pragma once

#include <interface/abstractwgtprogress.h>

namespace Ui {
class WgtProgress;
}

// Please wait, over the backdrop: text, bar, detail line and a cancel key.
class WgtProgress : public AbstractWgtProgress
{
    Q_OBJECT
public:
    explicit WgtProgress(QWidget* parent = nullptr);
    ~WgtProgress() override;

public slots:
    void setInformationText(QString text, QString detail, QString cancelText, bool cancelVisible,
                            bool cancelEnabled) override;
    // The showcase shows no icon on the wait screen.
    void setIcon(int type) override;
    void setProgressSetting(int minimum, int maximum, int value, bool textVisible,
                            QString format = QStringLiteral("%p%")) override;
    void setProgress(int value, QString detail) override;
    void updateTranslation() override;

private:
    Ui::WgtProgress* ui;
};
