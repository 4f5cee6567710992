#include "windowfit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QPaintEngine>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTextDocument>
#include <QTextItem>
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

// Shown as part of the window: not a window of its own (an open list) nor inside one.
bool shownIn(const QWidget* w, const QWidget* window)
{
    return w == window || (w->window() == window && w->isVisibleTo(window));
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


// One run of text as a widget draws it: its text, its advance and height
// from the font the painter had (a style sheet's sub-control font too), its
// baseline's start in the widget's coordinates.
struct DrawnText
{
    QString text;
    QPointF origin;
    qreal width;
    qreal ascent;
    qreal descent;
};

// A paint engine that keeps the texts drawn through it and draws nothing.
class TextEngine : public QPaintEngine
{
public:
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (!item.text().trimmed().isEmpty())
            texts.append({item.text(), state->transform().map(p), item.width(), item.ascent(), item.descent()});
    }
    Type type() const override { return QPaintEngine::User; }
};

// The widget's metrics (its resolution sets the size of a font in points)
// on the engine above.
class TextCatcher : public QPaintDevice
{
public:
    explicit TextCatcher(const QWidget* w) : m_widget(w) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmNumColors:
            return m_widget->colorCount();
        case PdmDepth:
            return m_widget->depth();
        case PdmDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
            return m_widget->logicalDpiY();
        case PdmPhysicalDpiX:
            return m_widget->physicalDpiX();
        case PdmPhysicalDpiY:
            return m_widget->physicalDpiY();
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    const QWidget* m_widget;
    mutable TextEngine m_engine;
};

// The texts the widget and its children draw, in the widget's coordinates.
QList<DrawnText> drawnTexts(QWidget* w)
{
    TextCatcher catcher(w);
    w->render(&catcher, QPoint(), QRegion(), QWidget::DrawChildren);
    return catcher.texts();
}

// What of the caption the widget draws within the element's rectangle
// (runs whose middle lies within it: a caption cut at both ends has its
// middle there too), set against the room the style leaves the caption:
// elided, wider or higher than the room, or past it. A caption with a
// mnemonic (a tab's) draws it as an underline. Empty when whole or empty.
QString drawnMisfit(const QList<DrawnText>& drawn, const QRect& element, const QRect& room, const QString& caption,
                    bool mnemonic = false)
{
    QString shown = caption;
    if (mnemonic)
        shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    shown = shown.simplified();
    if (shown.isEmpty())
        return QString();
    QList<DrawnText> runs;
    for (const DrawnText& t : drawn) {
        const qreal middle = t.origin.x() + t.width / 2;
        if (t.origin.y() >= element.top() && t.origin.y() <= element.bottom() + 1 && middle >= element.left()
            && middle <= element.right() + 1)
            runs << t;
    }
    // Line by line (a wrapped caption's lines one word apart), each from the left.
    std::sort(runs.begin(), runs.end(), [](const DrawnText& a, const DrawnText& b) {
        return qRound(a.origin.y()) != qRound(b.origin.y()) ? a.origin.y() < b.origin.y() : a.origin.x() < b.origin.x();
    });
    QString text;
    qreal left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < runs.size(); ++i) {
        const DrawnText& t = runs.at(i);
        if (i > 0 && qRound(t.origin.y()) != qRound(runs.at(i - 1).origin.y()))
            text += QLatin1Char(' ');
        text += t.text;
        left = i ? qMin(left, t.origin.x()) : t.origin.x();
        right = i ? qMax(right, t.origin.x() + t.width) : t.origin.x() + t.width;
        top = i ? qMin(top, t.origin.y() - t.ascent) : t.origin.y() - t.ascent;
        bottom = i ? qMax(bottom, t.origin.y() + t.descent) : t.origin.y() + t.descent;
    }
    if (text.simplified() != shown)
        return QStringLiteral("\"%1\" drawn as \"%2\"").arg(shown, text.simplified());
    const int width = qCeil(right - left - 0.5), height = qCeil(bottom - top - 0.5);
    if (width > room.width() || height > room.height())
        return QStringLiteral("\"%1\" needs %2x%3 in %4x%5")
            .arg(shown)
            .arg(width)
            .arg(height)
            .arg(room.width())
            .arg(room.height());
    // A point of leeway for the rounding of the font's metrics.
    const QRectF lies(QPointF(left, top), QPointF(right, bottom));
    if (!QRectF(room).adjusted(-1, -1, 1, 1).contains(lies))
        return QStringLiteral("\"%1\" lies at %2,%3 %4x%5, past %6")
            .arg(shown)
            .arg(qRound(lies.x()))
            .arg(qRound(lies.y()))
            .arg(width)
            .arg(height)
            .arg(rectText(room));
    return QString();
}

// The points of the picture unlike its most common colour: a text's ink.
int inkPoints(const QImage& picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & 0xffffff];
    QRgb background = 0;
    for (auto c = counts.cbegin(); c != counts.cend(); ++c)
        if (c.value() > counts.value(background, -1))
            background = c.key();
    const int light = qGray(background);
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ink += qAbs(qGray(picture.pixel(x, y)) - light) > 96;
    return ink;
}


// The entries the view draws cut: elided, wider or higher than their row
// within the view, or lying past it. A row partly scrolled out along an axis
// the view scrolls comes whole into view by scrolling and is not judged.
QStringList cutEntries(QAbstractItemView* view, int column, const QString& name)
{
    QStringList cut;
    const QWidget* viewport = view->viewport();
    const QRect seen(viewport->pos(), viewport->size());
    bool acrossScrolls = view->horizontalScrollBar()->maximum() > 0;
    bool downScrolls = view->verticalScrollBar()->maximum() > 0;
    // A list scrolls along its flow, or across it when it wraps; a strip
    // taller than its view is cut, whatever the range of its scroll bar.
    if (const auto* list = qobject_cast<const QListView*>(view)) {
        const bool across = (list->flow() == QListView::LeftToRight) != list->isWrapping();
        acrossScrolls = acrossScrolls && across;
        downScrolls = downScrolls && !across;
    }
    const QList<DrawnText> drawn = drawnTexts(view);
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r) {
        const QModelIndex entry = view->model()->index(r, column, root);
        const QRect row = view->visualRect(entry).translated(seen.topLeft());
        if (row.isEmpty() || !row.intersects(seen)
            || (acrossScrolls && (row.left() < seen.left() || row.right() > seen.right()))
            || (downScrolls && (row.top() < seen.top() || row.bottom() > seen.bottom())))
            continue;
        const QString misfit = drawnMisfit(drawn, row, row & seen, entry.data(Qt::DisplayRole).toString());
        if (!misfit.isEmpty())
            cut << name + QStringLiteral(": ") + misfit;
    }
    return cut;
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
        if (w->isWindow() || !shownIn(w, window) || w->width() <= 0 || w->height() <= 0)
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
                // A direction the area never scrolls in cuts at the viewport's edges.
                const auto* area = static_cast<const QAbstractScrollArea*>(p->parentWidget());
                const bool across = area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
                const bool down = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
                if (across || down) {
                    const QRect edges = globalRect(p);
                    const int far = QWIDGETSIZE_MAX / 4;
                    const QRect fixed(across ? edges.left() : -far, down ? edges.top() : -far,
                                      across ? edges.width() : 2 * far, down ? edges.height() : 2 * far);
                    room = room ? *room & fixed : fixed;
                }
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
        if (b->isWindow() || !shownIn(b, window))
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
        if (!shownIn(w, window))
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
        if (!shownIn(parent, window))
            continue;
        QList<QWidget*> shown;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && shownIn(w, window) && !w->size().isEmpty())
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

QStringList cutTabs(QWidget* window)
{
    QStringList cut;
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!shownIn(bar, window) || bar->count() == 0)
            continue;
        const QString name = widgetName(bar->parentWidget() ? bar->parentWidget() : bar);
        const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast
                              || bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
        const QSize need = bar->sizeHint();
        if (vertical ? need.height() > bar->height() : need.width() > bar->width()) {
            cut << QStringLiteral("the tabs of %1 need %2 in %3")
                       .arg(name)
                       .arg(vertical ? need.height() : need.width())
                       .arg(vertical ? bar->height() : bar->width());
            continue;
        }
        const QList<DrawnText> drawn = drawnTexts(bar);
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            QStyleOptionTab option;
            option.initFrom(bar);
            option.rect = bar->tabRect(i);
            option.text = bar->tabText(i);
            option.icon = bar->tabIcon(i);
            option.iconSize = bar->iconSize();
            option.shape = bar->shape();
            option.documentMode = bar->documentMode();
            if (i == bar->currentIndex())
                option.state |= QStyle::State_Selected;
            const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar)
                               & option.rect;
            const QString misfit = drawnMisfit(drawn, option.rect, room, option.text, true);
            if (!misfit.isEmpty())
                cut << QStringLiteral("the tab %1 of %2: %3").arg(i).arg(name, misfit);
        }
    }
    return cut;
}

QStringList cutHeaders(QWidget* window)
{
    QStringList cut;
    for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
        if (!shownIn(header, window) || !header->model() || header->width() <= 0 || header->height() <= 0)
            continue;
        const bool horizontal = header->orientation() == Qt::Horizontal;
        const QWidget* viewport = header->viewport();
        const QRect seen(viewport->pos(), viewport->size());
        const QList<DrawnText> drawn = drawnTexts(header);
        for (int l = 0; l < header->count(); ++l) {
            if (header->isSectionHidden(l) || header->sectionSize(l) <= 0)
                continue;
            const int at = header->sectionViewportPosition(l);
            QRect section = horizontal ? QRect(at, 0, header->sectionSize(l), viewport->height())
                                       : QRect(0, at, viewport->width(), header->sectionSize(l));
            section.translate(seen.topLeft());
            // A section scrolled out of sight comes whole into view.
            if (!seen.contains(section))
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = section;
            option.section = l;
            option.orientation = header->orientation();
            option.text = header->model()->headerData(l, header->orientation(), Qt::DisplayRole).toString();
            option.textAlignment = header->defaultAlignment();
            const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header) & section;
            const QString misfit = drawnMisfit(drawn, section, room, option.text);
            if (!misfit.isEmpty())
                cut << QStringLiteral("the header section %1 of %2: %3")
                           .arg(l)
                           .arg(widgetName(header->parentWidget() ? header->parentWidget() : header), misfit);
        }
    }
    return cut;
}

QStringList openListMisfits(QComboBox* combo)
{
    QStringList cut;
    QAbstractItemView* view = combo->view();
    if (!view || !view->isVisible() || !view->model())
        return cut;
    const QWidget* viewport = view->viewport();
    cut = cutEntries(view, combo->modelColumn(), QStringLiteral("the list of ") + widgetName(combo));
    // The highlighted entry as the list paints it, inside the frame a highlight may draw around it.
    const QModelIndex current = view->currentIndex();
    const QRect row = view->visualRect(current) & viewport->rect();
    if (current.isValid() && !current.data(Qt::DisplayRole).toString().trimmed().isEmpty() && row.height() > 6) {
        const QImage picture = view->viewport()->grab(row.adjusted(3, 3, -3, -3)).toImage();
        // The ink of a short word at a list's font: a few dozen points.
        const int ink = inkPoints(picture);
        if (ink < 40)
            cut << QStringLiteral("the list of %1: the highlighted entry \"%2\" shows %3 points of ink")
                       .arg(widgetName(combo), current.data(Qt::DisplayRole).toString())
                       .arg(ink);
    }
    return cut;
}

QStringList cutLabels(QWidget* window)
{
    QStringList cut;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!shownIn(label, window) || label->text().trimmed().isEmpty() || label->width() <= 0 || label->height() <= 0)
            continue;
        // A label in a scrolled area comes whole into view.
        bool scrolled = false;
        for (const QWidget* p = label->parentWidget(); p && p != window && !scrolled; p = p->parentWidget())
            scrolled = isViewport(p);
        if (scrolled)
            continue;
        QString words = label->text();
        if (Qt::mightBeRichText(words) && label->textFormat() != Qt::PlainText) {
            QTextDocument document;
            document.setHtml(words);
            words = document.toPlainText();
        }
        words = words.remove(QChar::ObjectReplacementCharacter).simplified();
        // What the label draws, clipped by its own rectangle: a line it
        // leaves out is past its rectangle, a line drawn past it is cut.
        const QList<DrawnText> drawn = drawnTexts(label);
        QString shown;
        QRectF ink;
        qreal descent = 0;
        for (const DrawnText& t : drawn) {
            shown += t.text + QLatin1Char(' ');
            ink |= QRectF(t.origin.x(), t.origin.y() - t.ascent, t.width, t.ascent + t.descent);
            descent = qMax(descent, t.descent);
        }
        shown = shown.simplified();
        // Runs split where the format changes, and a picture draws no text:
        // the letters are compared.
        const auto letters = [](QString text) {
            text.remove(QChar::ObjectReplacementCharacter);
            return text.remove(QRegularExpression(QStringLiteral("\\s"))).size();
        };
        QString misfit;
        if (letters(shown) < letters(words))
            misfit = QStringLiteral("draws \"%1\" of \"%2\"").arg(shown, words);
        // Leeway for the font's metrics, whose descent has room below the
        // glyphs: a third of it (a line cut at its baseline loses all).
        const qreal leeway = qMax<qreal>(1, descent / 3);
        if (misfit.isEmpty() && !ink.isEmpty()
            && !QRectF(0, 0, label->width(), label->height()).adjusted(-leeway, -leeway, leeway, leeway).contains(ink))
            misfit = QStringLiteral("draws \"%1\" at %2 past %3x%4")
                         .arg(words.left(60), rectText(ink.toAlignedRect()))
                         .arg(label->width())
                         .arg(label->height());
        if (!misfit.isEmpty())
            cut << QStringLiteral("the text of %1 %2").arg(widgetName(label), misfit);
    }
    return cut;
}

QStringList misfits(QWidget* window)
{
    QWidget* top = window->window();
    const QRect screen = top->screen()->geometry();
    QStringList all = widgetsOutside(top, screen) + cutCaptions(top) + cutPictures(top, screen) + crossingFrames(top)
                      + cutTabs(top) + cutHeaders(top);
    for (QComboBox* combo : top->findChildren<QComboBox*>()) {
        if (shownIn(combo, top))
            all += openListMisfits(combo);
    }
    for (QListView* list : top->findChildren<QListView*>()) {
        if (shownIn(list, top) && list->model())
            all += cutEntries(list, list->modelColumn(), QStringLiteral("the entries of ") + widgetName(list));
    }
    return all;
}

}
