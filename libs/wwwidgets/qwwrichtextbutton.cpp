#include "qwwrichtextbutton.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>

namespace {
const int kMargin = 4;
}

QwwRichTextButton::QwwRichTextButton(QWidget* parent)
    : QPushButton(parent), m_document(new QTextDocument(this))
{
    m_document->setDocumentMargin(0);
}

QwwRichTextButton::~QwwRichTextButton() = default;

QString QwwRichTextButton::html() const
{
    return m_document->toHtml();
}

QString QwwRichTextButton::text() const
{
    return m_document->toPlainText();
}

void QwwRichTextButton::setHtml(const QString& html)
{
    m_document->setHtml(html);
    faceChanged();
}

void QwwRichTextButton::setText(const QString& text)
{
    m_document->setPlainText(text);
    faceChanged();
}

void QwwRichTextButton::faceChanged()
{
    m_document->setTextWidth(faceRect().width());
    updateGeometry();
    update();
}

QRect QwwRichTextButton::faceRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this)
        .adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QSize QwwRichTextButton::sizeHint() const
{
    QTextDocument probe;
    probe.setDocumentMargin(0);
    probe.setDefaultFont(font());
    probe.setHtml(m_document->toHtml());
    const QSize text = probe.size().toSize();
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option,
                                     text + QSize(2 * kMargin, 2 * kMargin), this);
}

QSize QwwRichTextButton::minimumSizeHint() const
{
    return QSize(2 * kMargin, 2 * kMargin);
}

bool QwwRichTextButton::event(QEvent* e)
{
    if (e->type() == QEvent::DynamicPropertyChange) {
        style()->unpolish(this);
        style()->polish(this);
        update();
    } else if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        m_document->setDefaultFont(font());
        m_document->setTextWidth(faceRect().width());
    }
    return QPushButton::event(e);
}

void QwwRichTextButton::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    m_document->setTextWidth(faceRect().width());
}

void QwwRichTextButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    // The document is centred in the face and drawn in the button's text colour.
    const QRect face = faceRect();
    m_document->setDefaultFont(font());
    m_document->setTextWidth(face.width());
    const QSizeF size = m_document->size();
    const QPointF origin(face.left(), face.top() + qMax<qreal>(0, (face.height() - size.height()) / 2));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                             QPalette::ButtonText));
    painter.save();
    painter.translate(origin);
    context.clip = QRectF(QPointF(0, 0), QSizeF(face.width(), face.height()));
    painter.setClipRect(context.clip);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}
