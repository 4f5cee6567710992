#include "paymentfieldview.h"

#include "ui_paymentfieldview.h"
#include "widgetbenchconstants.h"

namespace {

QString valueItem(const VarValue& v)
{
    return QStringLiteral("%1(%2)").arg(v.key, v.value);
}

}

PaymentFieldView::PaymentFieldView(QWidget* parent)
    : QWidget(parent), ui(new Ui::PaymentFieldView)
{
    ui->setupUi(this);
    ui->comboBoxType->addItem(QStringLiteral("text"));
    ui->comboBoxType->addItem(QStringLiteral("list"));
    for (QSpinBox* spin : {ui->spinBoxMinLength, ui->spinBoxMaxLength, ui->spinBoxOrder})
        spin->setRange(WidgetBench::spinBoxMinimum, WidgetBench::spinBoxMaximum);

    connect(ui->lineEditName, &QLineEdit::textChanged, this, &PaymentFieldView::onLineEditNameChanged);
    connect(ui->lineEditCaption, &QLineEdit::textChanged, this, &PaymentFieldView::onLineEditCaptionChanged);
    connect(ui->comboBoxType, &QComboBox::textActivated, this, &PaymentFieldView::onComboBoxTypeActivated);
    connect(ui->lineEditMask, &QLineEdit::textChanged, this, &PaymentFieldView::onLineEditMaskChanged);
    connect(ui->lineEditRegexp, &QLineEdit::textChanged, this, &PaymentFieldView::onLineEditRegexpTextChanged);
    connect(ui->checkBoxRequered, &QCheckBox::clicked, this, &PaymentFieldView::onCheckBoxRequredClicked);
    connect(ui->spinBoxMinLength, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PaymentFieldView::onSpinBoxMinLengthValueChanged);
    connect(ui->spinBoxMaxLength, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PaymentFieldView::onSpinBoxMaxLengthValueChanged);
    connect(ui->lineEditDefaultValue, &QLineEdit::textChanged, this, &PaymentFieldView::onLineEditDefaultValueChanged);
    connect(ui->checkBoxNumber, &QCheckBox::clicked, this, &PaymentFieldView::onCheckBoxNumberClicked);
    connect(ui->spinBoxOrder, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PaymentFieldView::onSpinBoxOrderValueChanged);
    connect(ui->lineEditUserValue, &QLineEdit::textChanged, this, &PaymentFieldView::onLineEditUserValueTextChanged);
    connect(ui->pushButtonAddValue, &QPushButton::clicked, this, &PaymentFieldView::onPushButtonAddValueClicked);
    connect(ui->pushButtonRemoveValue, &QPushButton::clicked, this, &PaymentFieldView::onPushButtonRemoveValueClicked);
    connect(ui->pushButtonClearValues, &QPushButton::clicked, this, &PaymentFieldView::onPushButtonClearValuesClicked);
}

PaymentFieldView::~PaymentFieldView()
{
    delete ui;
}

void PaymentFieldView::setField(const Field& field)
{
    // The whole field first: every emission raised below carries it complete,
    // and the slots write back what the inputs were just given.
    m_field = field;
    ui->lineEditName->setText(field.name);
    ui->lineEditCaption->setText(field.caption);
    showType(field.type);
    ui->lineEditMask->setText(field.mask);
    ui->lineEditRegexp->setText(field.regexp);
    ui->checkBoxRequered->setChecked(field.required);
    ui->spinBoxMinLength->setValue(field.minLength);
    ui->spinBoxMaxLength->setValue(field.maxLength);
    ui->lineEditDefaultValue->setText(field.defaultValue);
    ui->checkBoxNumber->setChecked(field.number);
    ui->spinBoxOrder->setValue(field.order);
    ui->lineEditUserValue->setText(field.userValue);
    ui->comboBoxValues->clear();
    for (const VarValue& v : field.values)
        ui->comboBoxValues->addItem(valueItem(v));
}

void PaymentFieldView::showType(const QString& type)
{
    const QString lower = type.toLower();
    int index = ui->comboBoxType->findText(lower, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        // A type the editor does not offer yet stays as a further choice.
        ui->comboBoxType->addItem(lower);
        index = ui->comboBoxType->count() - 1;
    }
    ui->comboBoxType->setCurrentIndex(index);
}

void PaymentFieldView::onLineEditNameChanged(QString text)
{
    m_field.name = text;
    emit changed(m_field);
}

void PaymentFieldView::onLineEditCaptionChanged(QString text)
{
    m_field.caption = text;
    emit changed(m_field);
}

void PaymentFieldView::onComboBoxTypeActivated(QString text)
{
    m_field.type = text.toLower();
    emit changed(m_field);
}

void PaymentFieldView::onLineEditMaskChanged(QString text)
{
    m_field.mask = text;
    emit changed(m_field);
}

void PaymentFieldView::onLineEditRegexpTextChanged(QString text)
{
    m_field.regexp = text;
    emit changed(m_field);
}

void PaymentFieldView::onCheckBoxRequredClicked(bool checked)
{
    m_field.required = checked;
    emit changed(m_field);
}

void PaymentFieldView::onSpinBoxMinLengthValueChanged(int value)
{
    m_field.minLength = value;
    emit changed(m_field);
}

void PaymentFieldView::onSpinBoxMaxLengthValueChanged(int value)
{
    m_field.maxLength = value;
    emit changed(m_field);
}

void PaymentFieldView::onLineEditDefaultValueChanged(QString text)
{
    m_field.defaultValue = text;
    emit changed(m_field);
}

void PaymentFieldView::onCheckBoxNumberClicked(bool checked)
{
    m_field.number = checked;
    emit changed(m_field);
}

void PaymentFieldView::onSpinBoxOrderValueChanged(int value)
{
    m_field.order = value;
    emit changed(m_field);
}

void PaymentFieldView::onLineEditUserValueTextChanged(QString text)
{
    m_field.userValue = text;
    emit changed(m_field);
}

void PaymentFieldView::onPushButtonAddValueClicked()
{
    const QString key = ui->lineEditKey->text();
    const QString value = ui->lineEditValue->text();
    if (key.isEmpty() || value.isEmpty())
        return;
    const VarValue entry(key, value);
    m_field.values.append(entry);
    ui->comboBoxValues->addItem(valueItem(entry));
    ui->lineEditValue->clear();
    ui->lineEditKey->clear();
    emit changed(m_field);
}

void PaymentFieldView::onPushButtonRemoveValueClicked()
{
    if (ui->comboBoxValues->count() == 0)
        return;
    if (!m_field.values.isEmpty())
        m_field.values.removeLast();
    ui->comboBoxValues->removeItem(ui->comboBoxValues->count() - 1);
    emit changed(m_field);
}

void PaymentFieldView::onPushButtonClearValuesClicked()
{
    if (ui->comboBoxValues->count() == 0)
        return;
    m_field.values.clear();
    ui->comboBoxValues->clear();
    ui->lineEditValue->clear();
    ui->lineEditKey->clear();
    emit changed(m_field);
}
