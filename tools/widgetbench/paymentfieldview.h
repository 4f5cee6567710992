#pragma once

#include <common/field.h>

#include <QWidget>

namespace Ui {
class PaymentFieldView;
}

// Edits one payment field member by member and announces the whole field
// after every edit. It validates nothing: a widget under test shows what it
// makes of any mask, limit or list of values.
class PaymentFieldView : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentFieldView(QWidget* parent = nullptr);
    ~PaymentFieldView() override;

    // Shows and edits a copy of the field; each input whose shown content
    // changes announces the field once.
    void setField(const Field& field);
    Field field() const { return m_field; }

    Ui::PaymentFieldView* form() const { return ui; }

signals:
    // The editor's own field; read it during the emission.
    void changed(Field& field);

private slots:
    void onLineEditNameChanged(QString text);
    void onLineEditCaptionChanged(QString text);
    void onComboBoxTypeActivated(QString text);
    void onLineEditMaskChanged(QString text);
    void onLineEditRegexpTextChanged(QString text);
    void onCheckBoxRequredClicked(bool checked);
    void onSpinBoxMinLengthValueChanged(int value);
    void onSpinBoxMaxLengthValueChanged(int value);
    void onLineEditDefaultValueChanged(QString text);
    void onCheckBoxNumberClicked(bool checked);
    void onSpinBoxOrderValueChanged(int value);
    void onLineEditUserValueTextChanged(QString text);
    void onPushButtonAddValueClicked();
    void onPushButtonRemoveValueClicked();
    void onPushButtonClearValuesClicked();

private:
    void showType(const QString& type);

    Ui::PaymentFieldView* ui;
    Field m_field;
};
