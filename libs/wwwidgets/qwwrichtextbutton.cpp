#include "qwwrichtextbutton.h"
#include "textfit.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>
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
    m_faceMaker = nullptr;
    m_document->setHtml(html);
    faceChanged();
}

void QwwRichTextButton::setText(const QString& text)
{
    m_faceMaker = nullptr;
    m_document->setPlainText(text);
    faceChanged();
}

void QwwRichTextButton::setFittedFace(const QString& text, const FaceMaker& face)
{
    m_fittedText = text;
    m_faceMaker = face;
    m_fittedRoom = QSize();
    fitFace();
    updateGeometry();
    update();
}

bool QwwRichTextButton::faceFits() const
{
    const QRect face = faceRect();
    const QSizeF size = m_document->size();
    if (size.width() > face.width() + 0.5)
        return false;
    if (size.height() <= face.height())
        return true;
    // Taller than the face, the document is drawn from the face's top: it
    // fits while its words do, whatever empty room (a row's least height)
    // lies below them.
    qreal bottom = 0;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().remove(QChar::ObjectReplacementCharacter);
        if (!text.trimmed().isEmpty())
            bottom = qMax(bottom, m_document->documentLayout()->blockBoundingRect(block).bottom());
    }
    return bottom <= face.height();
}

void QwwRichTextButton::fitFace()
{
    if (!m_faceMaker)
        return;
    // Polish, font, style and size events come in bursts: the face is made
    // again only when its room, its font or being shown has changed.
    const QSize room = isVisible() ? faceRect().size() : QSize(0, 0);
    if (room == m_fittedRoom && font() == m_fittedFont)
        return;
    m_fittedRoom = room;
    m_fittedFont = font();
    if (m_document->defaultFont() != font())
        m_document->setDefaultFont(font());
    m_document->setTextWidth(faceRect().width());
    m_document->setHtml(m_faceMaker(m_fittedText));
    // A hidden button has no size of its own yet: it is cut when shown.
    if (!isVisible() || faceFits())
        return;
    const int fits = TextFit::longest(m_fittedText.size(), [this](int n) {
        m_document->setHtml(m_faceMaker(TextFit::start(m_fittedText, n)));
        return faceFits();
    });
    m_document->setHtml(m_faceMaker(TextFit::start(m_fittedText, fits)));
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
    // A face cut to fit asks for no room of its text's length: a long name
    // must not widen its tile. Its hint is the same for every name of a
    // face, so it is laid out once for a page of tiles.
    const QString html = m_faceMaker ? m_faceMaker(QString(QChar(0x2026))) : m_document->toHtml();
    if (html != m_hintHtml || font() != m_hintFont) {
        QTextDocument probe;
        probe.setDocumentMargin(0);
        probe.setDefaultFont(font());
        probe.setHtml(html);
        m_hintHtml = html;
        m_hintFont = font();
        m_hintText = probe.size().toSize();
    }
    const QSize text = m_hintText;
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
        fitFace();
    } else if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::Polish
               || e->type() == QEvent::Show) {
        m_document->setDefaultFont(font());
        m_document->setTextWidth(faceRect().width());
        // The sheet's padding and font give the room a face has to fit.
        fitFace();
    }
    return QPushButton::event(e);
}

void QwwRichTextButton::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    m_document->setTextWidth(faceRect().width());
    if (e->size() != e->oldSize())
        fitFace();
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
    // Either call lays the whole document out again, even for the same value.
    if (m_document->defaultFont() != font())
        m_document->setDefaultFont(font());
    if (m_document->textWidth() != face.width())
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
