/*
 * Restyles and resizes a widget under test from a panel of controls. Sheets reach the widget in
 * two ways, each replacing its whole style sheet: the joined texts of the ticked boxes, or the
 * text edited by hand. Opening a folder reads its sheets into m_styleSheets, keyed by their check
 * boxes, and ticking works from that stored text. Choosing a resolution scales the child widgets
 * and then centres the widget on the first screen. Generating sheets is separate: it reads forms
 * from a chosen folder, writes the results there and leaves the widget alone.
 */
#include "qssview.h"

#include "qssgenerator.h"
#include "ui_qssview.h"
#include "uiparser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QtMath>

namespace {

struct Resolution
{
    const char* text;
    int width;
    int height;
};

// The preview sizes of the resolution box.
const Resolution previewSizes[] = {{"1024x768", 1024, 768}, {"1280x1024", 1280, 1024}, {"1680x1050", 1680, 1050}};
// The sizes generated style sheets are made for.
const QSize generatedSizes[] = {QSize(1024, 640), QSize(1280, 800)};

// A whole file up to its first zero byte.
QString readText(QFile& file)
{
    // The file must already be open. Content such as "abc", a zero byte and "def" yields "abc".
    QByteArray data = file.readAll();
    const int zero = data.indexOf('\0');
    if (zero >= 0)
        data.truncate(zero);
    return QString::fromUtf8(data);
}

// Halves go up, toward positive infinity.
int roundHalfUp(double v)
{
    // 2.5 becomes 3 and -2.5 becomes -2.
    return qFloor(v + 0.5);
}

}

QssView::QssView(QWidget* widget, QWidget* parent)
    : QWidget(parent), m_widget(widget), ui(new Ui::QssView)
{
    ui->setupUi(this);
    // Taken once, as the text that Reset brings back; without a widget it is empty.
    m_initialStyleSheet = widget ? widget->styleSheet() : QString();
    ui->textEdit->setPlainText(m_initialStyleSheet);
    for (const Resolution& r : previewSizes)
        ui->comboBoxResolution->addItem(QLatin1String(r.text), QSize(r.width, r.height));

    connect(ui->pushButtonOpenDir, &QPushButton::clicked, this, &QssView::onPushButtonOpenDirClicked);
    connect(ui->pushButtonGenerateQss, &QPushButton::clicked, this, &QssView::onPushButtonGenearateQssClicked);
    // activated also fires when the current entry is chosen again, so the same size can be applied
    // twice in a row.
    connect(ui->comboBoxResolution, QOverload<int>::of(&QComboBox::activated), this,
            &QssView::onComboBoxResolutionActivated);
    connect(ui->pushButtonApply, &QPushButton::clicked, this, &QssView::onPushButtonApplyClicked);
    connect(ui->pushButtonReset, &QPushButton::clicked, this, &QssView::onPushButtonResetClicked);
}

QssView::~QssView()
{
    delete ui;
}

QList<QCheckBox*> QssView::styleSheetBoxes() const
{
    QList<QCheckBox*> boxes;
    for (int i = 0; i < ui->verticalLayout->count(); ++i) {
        // Spacers and nested layouts have no widget and other controls fail the cast, so only
        // check boxes remain, in layout order.
        if (QCheckBox* box = qobject_cast<QCheckBox*>(ui->verticalLayout->itemAt(i)->widget()))
            boxes.append(box);
    }
    return boxes;
}

QString QssView::askDirectory()
{
    return QFileDialog::getExistingDirectory(this, tr("Directory"), QCoreApplication::applicationDirPath(),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void QssView::onPushButtonGenearateQssClicked()
{
    // A cancelled dialog answers an empty path, which would stand for the
    // working folder: nothing is read or written then.
    const QString path = askDirectory();
    if (path.isEmpty())
        return;
    const QDir dir(path);
    UiParser parser;
    QssGenerator generator;
    generator.setOutputDirPath(dir.absolutePath());
    // The sizes are added once, before the loop over the forms, because addResolution appends and
    // the generator is shared by all forms.
    for (const QSize& size : generatedSizes)
        generator.addResolution(size.width(), size.height());

    const QStringList forms = dir.entryList(QStringList(QStringLiteral("*.ui")), QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString& name : forms) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A form "pay.ui" produces "pay_1024x640.qss" and "pay_1280x800.qss" beside it.
        generator.setFileName(QFileInfo(name).baseName());
        generator.generate(parser.parseWidgetGeometry(readText(file)));
    }
}

void QssView::onPushButtonOpenDirClicked()
{
    const QString path = askDirectory();
    if (path.isEmpty())
        return;
    m_dir = QDir(path);
    const QStringList sheets = m_dir.entryList(QStringList(QStringLiteral("*.qss")), QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    for (const QString& name : sheets) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCheckBox* box = new QCheckBox(QFileInfo(name).baseName());
        connect(box, &QCheckBox::clicked, this, &QssView::onCheckBoxClicked);
        // The layout gives the box its parent and thereby its owner. Boxes from a folder opened
        // earlier stay in place, and new ones follow them.
        ui->verticalLayout->addWidget(box);
        // The text is read once here, so a later change to the file shows only after the folder is
        // opened again.
        m_styleSheets.insert(box, readText(file));
    }
}

void QssView::onCheckBoxClicked(bool)
{
    // m_widget is a QPointer and turns null when the widget is destroyed, which may happen while
    // this view is still open.
    if (!m_widget)
        return;
    // In the order of the boxes on the form, so the result does not depend
    // on the map's order.
    QString sheet;
    for (QCheckBox* box : styleSheetBoxes()) {
        // Order matters: between rules of equal specificity the later one wins, so a lower box
        // overrides a higher one. With no box ticked the sheet is empty and clears the widget's
        // style.
        if (box->isChecked())
            sheet += m_styleSheets.value(box);
    }
    m_widget->setStyleSheet(sheet);
    adjustAndCentre();
}

void QssView::onPushButtonApplyClicked()
{
    if (m_widget)
        m_widget->setStyleSheet(ui->textEdit->toPlainText());
}

void QssView::onPushButtonResetClicked()
{
    // Only the text is restored; the widget keeps its current style until Apply is pressed.
    ui->textEdit->setPlainText(m_initialStyleSheet);
}

void QssView::onComboBoxResolutionActivated(int index)
{
    if (!m_widget)
        return;
    // The size fixed here also bounds the adjustSize() that follows, so the preview size is kept.
    scaleWidget(m_widget, ui->comboBoxResolution->itemData(index).toSize());
    adjustAndCentre();
}

void QssView::adjustAndCentre()
{
    // The caller must have checked m_widget, as it is used here without a test.
    m_widget->adjustSize();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QRect screen = screens.first()->geometry();
    QRect geometry = m_widget->geometry();
    // right() and bottom() are the last pixels inside: a 1920x1080 screen at 0,0 has its centre at
    // 1919 / 2 = 959 and 1079 / 2 = 539.
    geometry.moveCenter(QPoint((screen.left() + screen.right()) / 2, (screen.top() + screen.bottom()) / 2));
    m_widget->setGeometry(geometry);
}

void QssView::scaleWidget(QWidget* widget, const QSize& size)
{
    if (widget->width() > 0 && widget->height() > 0) {
        // Factors come from the current size, so each preview scales from the one before: going
        // from 1024x768 to 1280x1024 gives 1.25 and about 1.33. This must precede setFixedSize,
        // after which the factors would be 1.
        resizeWidget(widget, double(size.width()) / widget->width(), double(size.height()) / widget->height());
    } else {
        // No factor can be taken from an empty widget; its children stay.
        qDebug("Widget %s has no size to scale from", qPrintable(widget->objectName()));
    }
    widget->setFixedSize(size);
}

void QssView::resizeWidget(QWidget* widget, double xFactor, double yFactor)
{
    // children() also lists layouts and other objects that are not widgets. The same factors serve
    // every level because a child's geometry is relative to its parent.
    for (QObject* object : widget->children()) {
        QWidget* child = qobject_cast<QWidget*>(object);
        if (!child)
            continue;
        if (!qobject_cast<QScrollArea*>(child))
            resizeWidget(child, xFactor, yFactor);
        const QRect g = child->geometry();
        const int x = roundHalfUp(g.x() * xFactor);
        const int y = roundHalfUp(g.y() * yFactor);
        const int w = roundHalfUp(g.width() * xFactor);
        const int h = roundHalfUp(g.height() * yFactor);
        // The size limits are replaced first, since setGeometry obeys them and those of an earlier
        // preview would hold the child at its old size. A width of 30 at factor 1.25 is 37.5 and
        // becomes 38.
        child->setFixedSize(w, h);
        child->setGeometry(x, y, w, h);
    }
}
