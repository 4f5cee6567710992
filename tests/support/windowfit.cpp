#include "windowfit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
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

int colourDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// A caption drawn over a figure of its own colour that the button's picture
// carries (an icon drawn into the picture): the button drawn with and
// without its caption; where the caption's ink lies, the picture alone may
// show no more than a few stray points of the caption's colour.
QString captionOverPicture(QPushButton* b)
{
    const QString caption = b->text();
    const QImage with = b->grab().toImage();
    {
        const QSignalBlocker quiet(b);
        b->setText(QString());
    }
    const QImage without = b->grab().toImage();
    {
        const QSignalBlocker quiet(b);
        b->setText(caption);
    }
    if (with.size() != without.size())
        return QString();
    // The caption's ink: the points it changes most, its colour the strongest change.
    QRect ink;
    QRgb colour = 0;
    int strongest = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const int change = colourDistance(with.pixel(x, y), without.pixel(x, y));
            if (change > 150)
                ink |= QRect(x, y, 1, 1);
            if (change > strongest) {
                strongest = change;
                colour = with.pixel(x, y);
            }
        }
    }
    if (ink.isEmpty())
        return QString();
    int figure = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            figure += colourDistance(without.pixel(x, y), colour) < 60;
    if (figure > 4)
        return QStringLiteral("%1 \"%2\" lies over %3 points of its colour in the picture")
            .arg(widgetName(b), caption)
            .arg(figure);
    return QString();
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
    // A button's own icon lies beside its caption by the style's layout.
    return option.icon.isNull() ? captionOverPicture(b) : QString();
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


// One rule of a style sheet that sets or clears the background picture.
struct PictureRule
{
    QStringList selectors;
    QString picture;
    // A texture that the rule tiles on purpose, not a picture to show whole.
    bool tiled;
};

QList<PictureRule> pictureRules(const QString& sheet)
{
    static QHash<QString, QList<PictureRule>> parsed;
    const auto known = parsed.constFind(sheet);
    if (known != parsed.constEnd())
        return *known;
    QList<PictureRule> rules;
    QString text = sheet;
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    const QRegularExpression block(QStringLiteral("([^{}]+)\\{([^{}]*)\\}"));
    const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?([^'\")]+)['\"]?\\s*\\)"));
    const QRegularExpression repeat(QStringLiteral("(?<!no-)\\brepeat(-x|-y)?\\b"));
    for (auto m = block.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch rule = m.next();
        std::optional<QString> picture;
        bool tiled = false;
        for (const QString& declaration : rule.captured(2).split(QLatin1Char(';'))) {
            const QString name = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
            const QString value = declaration.section(QLatin1Char(':'), 1).trimmed();
            // The shorthand without a picture clears one that a wider rule set.
            if (name == QLatin1String("background-image") || name == QLatin1String("background"))
                picture = url.match(value).captured(1);
            if (name == QLatin1String("background-repeat") || name == QLatin1String("background"))
                tiled = tiled || repeat.match(value).hasMatch();
        }
        if (picture)
            rules.append({rule.captured(1).split(QLatin1Char(',')), *picture, tiled});
    }
    parsed.insert(sheet, rules);
    return rules;
}

// Whether one compound selector ("QPushButton#pbBack", "#fKeyboard",
// "QwwRichTextButton[isGroup=\"true\"]") takes the widget in its normal
// state, and how specific it is.
bool compoundMatches(const QString& compound, const QWidget* w, int& specificity)
{
    if (compound.contains(QLatin1Char(':')))
        return false;  // a sub-control or another state than the one shown
    static const QRegularExpression part(QStringLiteral("(#[\\w-]+)|(\\[[^\\]]*\\])|(\\.?[\\w*]+)"));
    for (auto m = part.globalMatch(compound); m.hasNext();) {
        const QRegularExpressionMatch p = m.next();
        if (!p.captured(1).isEmpty()) {
            specificity += 100;
            if (w->objectName() != p.captured(1).mid(1))
                return false;
        } else if (!p.captured(2).isEmpty()) {
            specificity += 10;
            const QString inner = p.captured(2).mid(1, p.captured(2).size() - 2);
            const QString name = inner.section(QLatin1Char('='), 0, 0).trimmed();
            QString value = inner.section(QLatin1Char('='), 1).trimmed();
            value.remove(QLatin1Char('"'));
            const QVariant property = w->property(name.toLatin1().constData());
            if (!property.isValid() || (inner.contains(QLatin1Char('=')) && property.toString() != value))
                return false;
        } else if (p.captured(3).startsWith(QLatin1Char('.'))) {
            specificity += 10;
            if (p.captured(3).mid(1) != QLatin1String(w->metaObject()->className()))
                return false;
        } else if (p.captured(3) != QLatin1String("*")) {
            specificity += 1;
            if (!w->inherits(p.captured(3).toLatin1().constData()))
                return false;
        }
    }
    return true;
}

// A selector's last compound takes the widget and each earlier one an
// ancestor, in order (a child combinator taken as a descendant one).
bool selectorMatches(const QString& selector, const QWidget* w, int& specificity)
{
    QStringList compounds = selector.simplified().replace(QLatin1Char('>'), QLatin1Char(' ')).split(
        QLatin1Char(' '), Qt::SkipEmptyParts);
    if (compounds.isEmpty() || !compoundMatches(compounds.takeLast(), w, specificity))
        return false;
    const QWidget* at = w->parentWidget();
    while (!compounds.isEmpty()) {
        int unused = 0;
        while (at && !compoundMatches(compounds.last(), at, unused))
            at = at->parentWidget();
        if (!at)
            return false;
        specificity += unused;
        compounds.removeLast();
        at = at->parentWidget();
    }
    return true;
}

// The background picture the style sheets give the widget in its normal
// state, unless tiled: its own sheet before its parents', then the more
// specific rule, then the later one.
QString backgroundPicture(const QWidget* w)
{
    QList<const QWidget*> chain;
    for (const QWidget* p = w; p; p = p->parentWidget())
        chain.prepend(p);
    QString picture;
    int bestDepth = -1, bestSpecificity = -1;
    const auto consider = [&](const QString& sheet, int depth) {
        for (const PictureRule& rule : pictureRules(sheet)) {
            for (const QString& selector : rule.selectors) {
                int specificity = 0;
                if (selectorMatches(selector, w, specificity)
                    && (depth > bestDepth || (depth == bestDepth && specificity >= bestSpecificity))) {
                    bestDepth = depth;
                    bestSpecificity = specificity;
                    picture = rule.tiled ? QString() : rule.picture;
                }
            }
        }
    };
    consider(qApp->styleSheet(), 0);
    for (int i = 0; i < chain.size(); ++i)
        consider(chain.at(i)->styleSheet(), i + 1);
    return picture;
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

QStringList cutPictures(QWidget* window, const QRect& screen)
{
    QStringList cut;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : qAsConst(widgets)) {
        if (!w->isVisibleTo(window) && w != window)
            continue;
        QSize picture;
        QString what;
        const auto* label = qobject_cast<const QLabel*>(w);
        if (label && label->pixmap() && !label->pixmap()->isNull() && !label->hasScaledContents()) {
            picture = label->pixmap()->size() / label->pixmap()->devicePixelRatio();
            what = QStringLiteral("its picture");
        } else {
            what = backgroundPicture(w);
            if (what.isEmpty())
                continue;
            picture = QImageReader(what).size();
        }
        const QSize room = label ? label->contentsRect().size() : w->size();
        // Cut only where the edge shows: a background running past the
        // screen's edge ends with the screen.
        const QRect whole = globalRect(w);
        const bool wider = picture.width() > room.width() && whole.right() < screen.right();
        const bool higher = picture.height() > room.height() && whole.bottom() < screen.bottom();
        if (wider || higher)
            cut << QStringLiteral("%1 shows %2 of %3x%4 in %5x%6")
                       .arg(widgetName(w), what)
                       .arg(picture.width())
                       .arg(picture.height())
                       .arg(room.width())
                       .arg(room.height());
    }
    return cut;
}

QStringList crossingFrames(QWidget* window)
{
    QStringList crossing;
    QList<QWidget*> parents = window->findChildren<QWidget*>();
    parents.prepend(window);
    for (QWidget* parent : qAsConst(parents)) {
        if (parent != window && !parent->isVisibleTo(window))
            continue;
        QList<QWidget*> shown;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(window) && !w->size().isEmpty())
                shown << w;
        }
        for (QWidget* frame : qAsConst(shown)) {
            const auto* f = qobject_cast<const QFrame*>(frame);
            if (!f || f->frameShape() == QFrame::NoFrame || f->frameWidth() <= 0)
                continue;
            for (QWidget* other : qAsConst(shown)) {
                const QRect a = frame->geometry(), b = other->geometry();
                if (other != frame && a.intersects(b) && !a.contains(b) && !b.contains(a))
                    crossing << QStringLiteral("the frame %1 at %2 crosses %3 at %4")
                                    .arg(widgetName(frame), rectText(a), other->objectName(), rectText(b));
            }
        }
    }
    return crossing;
}

QStringList misfits(QWidget* window)
{
    QWidget* top = window->window();
    const QRect screen = top->screen()->geometry();
    return widgetsOutside(top, screen) + cutCaptions(top) + cutPictures(top, screen) + crossingFrames(top);
}

}
