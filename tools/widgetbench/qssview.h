#pragma once

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QCheckBox;

namespace Ui {
class QssView;
}

// Style sheets for the widget under test: generates per-size sheets for a
// folder of designer forms, loads sheets and applies the ticked ones, edits a
// sheet by hand, and scales the widget to preview another screen size.
class QssView : public QWidget
{
    Q_OBJECT
public:
    QssView(QWidget* widget, QWidget* parent = nullptr);
    ~QssView() override;

    // Scales the widget's children to the size and fixes the widget at it.
    static void scaleWidget(QWidget* widget, const QSize& size);
    // Scales every child widget depth first; a scroll area keeps its contents.
    static void resizeWidget(QWidget* widget, double xFactor, double yFactor);

    Ui::QssView* form() const { return ui; }
    QDir dir() const { return m_dir; }
    QList<QCheckBox*> styleSheetBoxes() const;

private slots:
    void onComboBoxResolutionActivated(int index);
    void onPushButtonOpenDirClicked();
    void onPushButtonGenearateQssClicked();
    void onCheckBoxClicked(bool checked);
    void onPushButtonApplyClicked();
    void onPushButtonResetClicked();

private:
    QString askDirectory();
    void adjustAndCentre();

    QDir m_dir;
    QPointer<QWidget> m_widget;
    Ui::QssView* ui;
    QHash<QCheckBox*, QString> m_styleSheets;
    QString m_initialStyleSheet;
};
