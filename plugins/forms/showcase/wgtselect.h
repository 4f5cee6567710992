#pragma once

#include <interface/abstractwgtselect.h>

namespace Ui {
class WgtSelect;
}

// The showcase's main menu: four favourite logos and the search on top, eight
// red group tiles fitted to the screen, the information buttons and paging
// below.
class WgtSelect : public AbstractWgtSelect
{
    Q_OBJECT
public:
    explicit WgtSelect(QWidget* parent = nullptr);
    ~WgtSelect() override;

    void setButtonIcon(QObject* button, QString imagePath) override;
    void setGroupButton(QObject* button, QString iconPath, QString name) override;
    void setNextPageEnabled(bool enabled) override;
    void setPrevPageEnabled(bool enabled) override;
    void setPageInfo(int first, int last, int total) override;
    void setGroupPageVisible(bool visible) override;

public slots:
    void setDispetcherInfo(QString text) override;
    void updateTranslation() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPageCaption();
    void fitDispetcherInfo();
    int rowHeight() const;

    Ui::WgtSelect* ui;
    // With the numbers filled in and the word placeholders kept, so that a
    // language change shows the same numbers in new words.
    QString pageInfo;
    // As the kiosk gave it; the label shows it at the sizes that fit.
    QString dispetcherInfo;
};
