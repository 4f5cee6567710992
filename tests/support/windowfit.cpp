#include "windowfit.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>
#include <QWidget>
#include <QtMath>

#include <optional>

namespace {

// What the common style and the style sheet style leave between an icon and
// its caption.
const int iconSpacing = 4;
// The rich-text button's margin inside its contents rectangle.
const int richTextMargin = 4;

QRect globalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widget's name with its parent's, as a form's names are unique only
// among siblings.
QString widgetName(const QWidget* w)
{
    const auto one = [](const QWidget* x) {
        return x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className()) : x->objectName();
    };
    return w->parentWidget() ? one(w->parentWidget()) + QLatin1Char('/') + one(w) : one(w);
}

bool isViewport(const QWidget* w)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w;
}

QString needs(const QAbstractButton* b, const QString& caption, const QSize& need, const QSize& room)
{
    return QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
        .arg(widgetName(b), caption)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

QStyleOptionButton buttonOption(const QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(b)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
    }
    return option;
}

// A caption with its icon beside it, as the common style lays them out.
QSize captionSize(const QAbstractButton* b, const QString& text, const QIcon& icon, const QSize& iconSize)
{
    QSize need = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, text);
    if (!icon.isNull()) {
        const QSize shown = icon.actualSize(iconSize);
        need = QSize(need.width() + shown.width() + iconSpacing, qMax(need.height(), shown.height()));
    }
    return need;
}

QString pushButtonMisfit(QPushButton* b)
{
    const QStyleOptionButton option = buttonOption(b);
    const QRect inner = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    // The rich-text button lays its document out in its contents less a
    // margin; a word wider than that, or more lines than fit, is cut.
    const QVariant html = b->property("html");
    if (html.isValid()) {
        QTextDocument face;
        face.setDocumentMargin(0);
        face.setDefaultFont(b->font());
        QTextOption wrap = face.defaultTextOption();
        wrap.setWrapMode(QTextOption::WordWrap);
        face.setDefaultTextOption(wrap);
        face.setHtml(html.toString());
        if (face.toPlainText().trimmed().isEmpty())
            return QString();
        const QRect room = inner.adjusted(richTextMargin, richTextMargin, -richTextMargin, -richTextMargin);
        face.setTextWidth(room.width());
        const QSize need(qCeil(face.idealWidth()), qCeil(face.size().height()));
        if (need.width() > room.width() || need.height() > room.height())
            return needs(b, face.toPlainText(), need, room.size());
        return QString();
    }
    if (option.text.isEmpty())
        return QString();
    const QSize need = captionSize(b, option.text, option.icon, option.iconSize);
    if (need.width() > inner.width() || need.height() > inner.height())
        return needs(b, option.text, need, inner.size());
    return QString();
}

QString toolButtonMisfit(QToolButton* b)
{
    if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QString();
    // The tool button asks its style for the size its caption and icon take.
    const QSize need = b->sizeHint();
    if (need.width() > b->width() || need.height() > b->height())
        return needs(b, b->text(), need, b->size());
    return QString();
}

// A check box's or radio button's caption beside its indicator.
QString indicatorButtonMisfit(QAbstractButton* b, QStyle::SubElement contents)
{
    if (b->text().isEmpty())
        return QString();
    const QStyleOptionButton option = buttonOption(b);
    const QRect inner = b->style()->subElementRect(contents, &option, b);
    const QSize need = captionSize(b, option.text, option.icon, option.iconSize);
    if (need.width() > inner.width() || need.height() > b->height())
        return needs(b, option.text, need, QSize(inner.width(), b->height()));
    return QString();
}

}

namespace WindowFit {

QStringList widgetsOutside(QWidget* window, const QRect& screen)
{
    QStringList outside;
    QSet<const QWidget*> reported;
    const QRect seen = screen & globalRect(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
            continue;
        // The parents that clip it, up to the window, or up to a scroll
        // area's viewport, past which the content scrolls.
        std::optional<QRect> room;
        bool scrolled = false;
        bool parentReported = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            parentReported = parentReported || reported.contains(p);
            if (isViewport(p)) {
                scrolled = true;
                break;
            }
            room = room ? *room & globalRect(p) : globalRect(p);
        }
        if (parentReported || (scrolled && !room))
            continue;
        if (!scrolled)
            room = room ? *room & seen : seen;
        const QRect whole = globalRect(w);
        if (!room->contains(whole)) {
            reported.insert(w);
            outside << QStringLiteral("%1 at %2 outside %3").arg(widgetName(w), rectText(whole), rectText(*room));
        }
    }
    return outside;
}

QString captionMisfit(QAbstractButton* button)
{
    if (auto* push = qobject_cast<QPushButton*>(button))
        return pushButtonMisfit(push);
    if (auto* tool = qobject_cast<QToolButton*>(button))
        return toolButtonMisfit(tool);
    if (qobject_cast<QCheckBox*>(button))
        return indicatorButtonMisfit(button, QStyle::SE_CheckBoxContents);
    if (qobject_cast<QRadioButton*>(button))
        return indicatorButtonMisfit(button, QStyle::SE_RadioButtonContents);
    return QString();
}

QStringList cutCaptions(QWidget* window)
{
    QStringList cut;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->isWindow() || !b->isVisibleTo(window))
            continue;
        const QString misfit = captionMisfit(b);
        if (!misfit.isEmpty())
            cut << misfit;
    }
    return cut;
}

QStringList misfits(QWidget* window)
{
    QWidget* top = window->window();
    return widgetsOutside(top, top->screen()->geometry()) + cutCaptions(top);
}

}
