#include "customerscreens.h"

#include <interface/abstractkeyboard.h>
#include <interface/paymentdatarows.h>
#include <wwwidgets/qwwrichtextbutton.h>
#include <wwwidgets/textfit.h>

#include <QCache>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTime>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <memory>

namespace CustomerScreens {

namespace {
// Names longer than this, or with a bracketed part, get the smaller font.
const int longNameLength = 30;

// Decoded search icons by file, in KiB: a keystroke re-lists mostly the same
// providers, and reading hundreds of logos again made it slow. A changed
// file (an update replaced it) is read again.
const int iconCacheKiB = 64 * 1024;

// A picture larger than the logo limits is never decoded: it alone would
// take gigabytes.
QPixmap readLogo(const QString& path)
{
    return Interface::drawableLogo(path) ? QPixmap(path) : QPixmap();
}

// The icon is kept rather than its picture: the items of a listing share
// one icon instead of each making its own.
QIcon cachedIcon(const QString& path)
{
    static QCache<QString, QIcon> cache(iconCacheKiB);
    qint64 size = 0, modified = 0;
    if (!Interface::logoStamp(path, size, modified))
        return QIcon();
    const QString key = path + QLatin1Char('|') + QString::number(modified) + QLatin1Char('|') + QString::number(size);
    if (const QIcon* hit = cache.object(key))
        return *hit;
    const QPixmap picture = readLogo(path);
    if (picture.isNull())
        return QIcon();
    const QIcon icon(picture);
    cache.insert(key, new QIcon(icon), qMax(1, int(qint64(picture.width()) * picture.height() * 4 / 1024)));
    return icon;
}
}

QString tileFace(const QString& iconPath, const QString& text, int iconHeight, qreal rowScale)
{
    const QString iconRow = QString::number(qRound(90 * rowScale));
    const QString textRow = QString::number(qRound(70 * rowScale));
    const QString src = iconPath.toHtmlEscaped();
    const QString icon = iconHeight > 0
        ? QStringLiteral("<img src=\"") + src + QStringLiteral("\" height=\"") + QString::number(iconHeight)
            + QStringLiteral("\"/>")
        : QStringLiteral("<img src=\"") + src + QStringLiteral("\" />");
    const QString strut = QStringLiteral("<img src=\"..\" height=\"%1\" width=\"0\"/>");
    return QStringLiteral("<center style=\"font-size: 18pt; font-family: Arial; font-weight:bold\"><table><tr><td>")
        + strut.arg(iconRow) + QStringLiteral("</td><td align=\"center\" valign=\"middle\">") + icon
        + QStringLiteral("</td><td>") + strut.arg(iconRow) + QStringLiteral("</td></tr><tr><td>") + strut.arg(textRow)
        + QStringLiteral("</td><td align=\"center\" valign=\"middle\">") + text + QStringLiteral("</td><td>")
        + strut.arg(textRow) + QStringLiteral("</td></tr></table></center>");
}

namespace {
bool smallTileName(const QString& text)
{
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.lastIndexOf(QLatin1Char(')'));
    return (open > 0 && close > 0) || text.size() > longNameLength;
}

QString tileTextIn(bool small, const QString& html)
{
    return small ? QStringLiteral("<span style=\"font-size: 14pt;\">") + html + QStringLiteral("</span>") : html;
}
}

QString tileText(const QString& name)
{
    const QString text = Interface::plainName(name);
    return tileTextIn(smallTileName(text), text.toHtmlEscaped());
}

void setNameFace(QObject* button, const QString& name, const std::function<QString(const QString& html)>& face)
{
    auto* b = qobject_cast<QwwRichTextButton*>(button);
    if (!b)
        return;
    b->setFittedFace(Interface::plainName(name), [face](const QString& text) { return face(text.toHtmlEscaped()); });
}

void setEntryTile(QObject* button, const QString& iconPath, const QString& name, int iconHeight, qreal rowScale)
{
    // A cut name keeps the face the whole one has.
    const bool small = smallTileName(Interface::plainName(name));
    setNameFace(button, name, [=](const QString& html) {
        return tileFace(iconPath, tileTextIn(small, html), iconHeight, rowScale);
    });
}

void setGroupTile(QObject* button, const QString& iconPath, const QString& name, int iconHeight, qreal rowScale)
{
    auto* b = qobject_cast<QwwRichTextButton*>(button);
    if (!b)
        return;
    b->setText(QString());
    if (iconPath.isEmpty()) {
        b->setHtml(QString());
        b->hide();
        return;
    }
    setNameFace(b, name, [=](const QString& html) { return tileFace(iconPath, html, iconHeight, rowScale); });
    b->show();
}

void showName(QLabel* label, const QString& name)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(Interface::plainName(name));
}

namespace {
// The lines of the text that fit the room, its own line breaks kept: wrapped
// at word boundaries (anywhere in a word longer than a line) where asked,
// else each line too wide cut to end with an ellipsis; the last line that
// fits cut to end with an ellipsis when more would follow.
QString fittedLines(const QString& text, const QFont& font, const QSize& room, bool wrap = true)
{
    // Most names fit on one line: no layout for them.
    const QFontMetricsF metrics(font);
    if (!text.contains(QLatin1Char('\n')) && metrics.horizontalAdvance(text) <= room.width())
        return text;
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    QList<int> starts;
    qreal height = 0;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        height += line.height();
        // The first line always shows, however low the room.
        if (!starts.isEmpty() && height > room.height()) {
            cut = true;
            break;
        }
        starts << line.textStart();
    }
    layout.endLayout();
    if (!cut && wrap)
        return text;
    // A wrapped line fits by its making; a pixel spare, so that rounding
    // never wraps a cut line again. A line that does not wrap is cut to its
    // room alone: a layout that gives the label the width of its text then
    // gets the same text back.
    const qreal width = wrap ? room.width() - 1 : room.width();
    const auto elided = [&](const QString& line) {
        if (metrics.horizontalAdvance(line) <= width)
            return line;
        // No blank left before the ellipsis.
        QString cut = metrics.elidedText(line, Qt::ElideRight, width);
        if (cut.size() > 1 && cut.endsWith(QChar(0x2026)))
            cut = cut.left(cut.size() - 1).trimmed() + QChar(0x2026);
        return cut;
    };
    QStringList lines;
    starts << laid.size();
    for (int i = 0; i + 2 < starts.size(); ++i)
        lines << elided(laid.mid(starts.at(i), starts.at(i + 1) - starts.at(i)).trimmed());
    // The last line takes as much of the rest as fits before the ellipsis.
    QString rest = laid.mid(starts.at(starts.size() - 2)).trimmed();
    if (cut)
        rest = rest.replace(QChar::LineSeparator, QLatin1Char(' ')).simplified();
    lines << elided(rest);
    return lines.join(QLatin1Char('\n'));
}

// The same, kept for the search: a keystroke lists mostly the same names
// in the same strip again, and laying each out anew made it slow.
QString cachedFittedLines(const QString& text, const QFont& font, const QSize& room)
{
    static QHash<QString, QString> fitted;
    const QString key = QString::number(room.width()) + QLatin1Char('x') + QString::number(room.height())
                        + QLatin1Char('|') + font.key() + QLatin1Char('|') + text;
    const auto hit = fitted.constFind(key);
    if (hit != fitted.constEnd())
        return *hit;
    // A bound for a kiosk whose strips list many catalogues over its life.
    if (fitted.size() >= 20000)
        fitted.clear();
    const QString lines = fittedLines(text, font, room);
    fitted.insert(key, lines);
    return lines;
}

QSize textRoom(const QLabel* label)
{
    const int margin = 2 * label->margin();
    return label->contentsRect().size() - QSize(margin, margin);
}

bool holds(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && holds(item->layout(), widget)))
            return true;
    }
    return false;
}

bool laidOut(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), widget);
}

// The screen a label is on: a page of the main window's stack, or its window.
QWidget* screenOf(QWidget* widget)
{
    QWidget* top = widget->window();
    for (QWidget* w = widget->parentWidget(); w && w != top; w = w->parentWidget()) {
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            return w;
    }
    return top;
}

// Calls back at each resize of a widget (a screen) while its owner lives.
class ResizeWatch : public QObject
{
public:
    ResizeWatch(QObject* owner, QWidget* watched, const std::function<void()>& call)
        : QObject(owner), m_watched(watched), m_call(call)
    {
        watched->installEventFilter(this);
    }
    ~ResizeWatch() override
    {
        if (m_watched)
            m_watched->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::Resize)
            m_call();
        return false;
    }

private:
    QPointer<QWidget> m_watched;
    std::function<void()> m_call;
};

// A label that does not wrap asks its text's width as its least where its
// window has that much to spare, and no more: its layout gives it that room
// before its neighbours' spare room, as it gives a whole text, and a long
// text never widens the window. False while the screen is narrower than it
// needs (not laid out yet): its text is cut once it is.
bool reserveWidth(QLabel* label, const QString& text)
{
    label->setMinimumWidth(1);
    QWidget* top = screenOf(label);
    if (!laidOut(label) || !top->isVisible())
        return true;
    const QFontMetrics metrics(label->font());
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        width = qMax(width, metrics.horizontalAdvance(line));
    const QMargins margins = label->contentsMargins();
    width += margins.left() + margins.right() + 2 * label->margin();
    // A page takes its stack's size when shown: it may not have it yet.
    const QWidget* room = top->isWindow() ? top : top->parentWidget();
    const int spare = room->width() - top->minimumSizeHint().width();
    label->setMinimumWidth(qBound(1, width, 1 + qMax(0, spare)));
    return spare >= 0;
}

// Cuts a label's text anew at each change of its size or font, until
// something else writes the label (a screen's translation empties it).
class LabelFitter : public QObject
{
public:
    explicit LabelFitter(QLabel* label) : QObject(label), m_label(label) { label->installEventFilter(this); }

    static LabelFitter* of(QLabel* label)
    {
        for (QObject* child : label->children()) {
            if (auto* fitter = dynamic_cast<LabelFitter*>(child))
                return fitter;
        }
        return new LabelFitter(label);
    }

    // The text to show, made from the whole one for the label as it is now.
    void start(const std::function<QString()>& fit)
    {
        m_fit = fit;
        m_shown = QString();
        m_label->ensurePolished();
        refit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::FontChange
            || type == QEvent::StyleChange || type == QEvent::Polish)
            refit();
        return false;
    }

    void refit()
    {
        if (!m_fit)
            return;
        if (!m_shown.isNull() && m_label->text() != m_shown) {
            m_fit = nullptr;
            return;
        }
        m_shown = m_fit();
        if (m_label->text() != m_shown)
            m_label->setText(m_shown);
    }

private:
    QLabel* m_label;
    std::function<QString()> m_fit;
    QString m_shown;
};
}

void showFittedText(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    // The room and font the shown text was cut for.
    auto cutFor = std::make_shared<QPair<QSize, QString>>();
    LabelFitter* fitter = LabelFitter::of(label);
    if (!label->wordWrap()) {
        // The width it may ask is the screen's spare room, which a screen
        // laid out anew changes.
        for (QObject* child : label->children()) {
            if (dynamic_cast<ResizeWatch*>(child))
                delete child;
        }
        new ResizeWatch(label, screenOf(label), [fitter, cutFor] {
            *cutFor = {};
            fitter->refit();
        });
    }
    fitter->start([label, text, cutFor] {
        // A hidden label has no size of its own yet: it is cut when shown.
        if (!label->isVisible()) {
            if (!label->wordWrap())
                label->setMinimumWidth(1);
            *cutFor = {};
            return text;
        }
        QSize room = textRoom(label);
        if (!label->wordWrap()) {
            if (cutFor->first.isEmpty() && !reserveWidth(label, text))
                return text;
            // The layout gives the label its least width once it runs.
            const QMargins margins = label->contentsMargins();
            room.setWidth(qMax(room.width(), label->minimumWidth() - margins.left() - margins.right()
                                                 - 2 * label->margin()));
        }
        if (room.isEmpty()) {
            *cutFor = {};
            return text;
        }
        // A layout that gives the label just the room its cut text asks
        // keeps that text: cut again for a room that rounding made a pixel
        // narrower, it would get shorter at each pass.
        const QString font = label->font().key();
        const auto fitting = [label] {
            return label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                     : label->sizeHint().width() <= label->width();
        };
        if (cutFor->second == font && room.width() <= cutFor->first.width()
            && room.height() <= cutFor->first.height() && fitting())
            return label->text();
        *cutFor = {room, font};
        return fittedLines(text, label->font(), room, label->wordWrap());
    });
}

void showFittedName(QLabel* label, const QString& name)
{
    showFittedText(label, Interface::plainName(name));
}

QString fittedName(const QLabel* label, const QString& name, const QSize& room)
{
    return room.isEmpty() ? Interface::plainName(name)
                          : fittedLines(Interface::plainName(name), label->font(), room, label->wordWrap());
}

void showFittedPage(QLabel* label, const QStringList& texts, const std::function<QString(const QStringList&)>& page)
{
    LabelFitter::of(label)->start([label, texts, page] {
        const QString whole = page(texts);
        const QSize room = label->size();
        if (room.isEmpty() || !label->isVisible())
            return whole;
        const auto fits = [label, room](const QString& html) {
            label->setText(html);
            return label->heightForWidth(room.width()) <= room.height()
                   && label->minimumSizeHint().width() <= room.width();
        };
        if (fits(whole))
            return whole;
        QStringList plain;
        int longest = 0;
        for (const QString& text : texts) {
            plain << QTextDocumentFragment::fromHtml(text).toPlainText();
            longest = qMax(longest, plain.last().size());
        }
        // Only the texts longer than the length are cut.
        const auto cutAt = [&](int n) {
            QStringList cut;
            for (int i = 0; i < texts.size(); ++i)
                cut << (plain.at(i).size() <= n ? texts.at(i) : TextFit::start(plain.at(i), n).toHtmlEscaped());
            return page(cut);
        };
        return cutAt(TextFit::longest(longest, [&](int n) { return fits(cutAt(n)); }));
    });
}

void showCount(QLabel* label, int number)
{
    const QString text = QString::number(number);
    // The label's own sheet gives its face; a smaller size is added after it.
    const char* const baseSheet = "countBaseSheet";
    if (!label->property(baseSheet).isValid())
        label->setProperty(baseSheet, label->styleSheet());
    QString base = label->property(baseSheet).toString().trimmed();
    if (!base.isEmpty() && !base.endsWith(QLatin1Char(';')))
        base += QLatin1Char(';');
    label->setStyleSheet(base);
    label->ensurePolished();
    label->setText(text);
    const int room = label->contentsRect().width();
    QFont font = label->font();
    for (int px = QFontInfo(font).pixelSize(); px > 8; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    if (font.pixelSize() != QFontInfo(label->font()).pixelSize())
        label->setStyleSheet(base + QStringLiteral(" font-size: %1px;").arg(font.pixelSize()));
}

void setCalendarsLanguage(QWidget* screen, const QString& language)
{
    for (QDateEdit* d : screen->findChildren<QDateEdit*>()) {
        if (d->calendarPopup())
            d->calendarWidget()->setLocale(QLocale(language));
    }
}

void openSearchRange(QDateEdit* from, QDateEdit* to, QDate& rangeDay, const QDate& today)
{
    if (rangeDay == today)
        return;
    rangeDay = today;
    from->setDate(today.addMonths(-1));
    to->setDate(today);
}

void fixTileSizes(QWidget* page, const QSize& size, int count)
{
    for (int n = 1; n <= count; ++n) {
        auto* b = page->findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(n));
        if (!b)
            continue;
        b->setFixedSize(size);
        if (b->parentWidget())
            b->parentWidget()->setFixedSize(size);
    }
}

void blankTiles(QWidget* page, int count)
{
    for (int n = 1; n <= count; ++n) {
        if (auto* b = page->findChild<QwwRichTextButton*>(QStringLiteral("pb%1").arg(n))) {
            b->setText(QString());
            b->setHtml(QString());
        }
    }
}

QString pageCaption(int first, int last, int total)
{
    return QStringLiteral("%Groups% %1-%2 %of% %3").arg(first).arg(last).arg(total);
}

QString shownCaption(const QString& caption, const QString& groups, const QString& of)
{
    QString shown = caption;
    shown.replace(QLatin1String("%Groups%"), groups);
    shown.replace(QLatin1String("%of%"), of);
    return shown;
}

void showFittedHtml(QLabel* label, const QString& html, const QSize& room)
{
    static const QRegularExpression pixels(QStringLiteral("font-size:\\s*(\\d+)px"));
    for (int percent = 100; percent >= 40; percent -= 5) {
        QString text = html;
        if (percent < 100) {
            QString scaled;
            int from = 0;
            for (auto m = pixels.globalMatch(html); m.hasNext();) {
                const QRegularExpressionMatch size = m.next();
                scaled += html.mid(from, size.capturedStart(1) - from)
                          + QString::number(qMax(8, size.captured(1).toInt() * percent / 100));
                from = size.capturedEnd(1);
            }
            // Lines without a size of their own (a line break) shrink alike.
            const int plain = qMax(8, QFontInfo(label->font()).pixelSize() * percent / 100);
            text = QStringLiteral("<div style=\"font-size: %1px\">").arg(plain) + scaled + html.mid(from)
                   + QStringLiteral("</div>");
        }
        label->setText(text);
        if (label->minimumSizeHint().width() <= room.width() && label->heightForWidth(room.width()) <= room.height())
            return;
    }
}

QPixmap fittedLogo(const QString& path, const QSize& room)
{
    QPixmap logo = readLogo(path);
    if (!logo.isNull())
        logo = logo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return logo;
}

QPixmap shrunkLogo(const QString& path, const QSize& room)
{
    QPixmap logo = readLogo(path);
    if (logo.width() > room.width() || logo.height() > room.height())
        logo = logo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return logo;
}

void showFittedImage(QLabel* label, const QString& path)
{
    const QPixmap image = shrunkLogo(path, label->contentsRect().size());
    if (image.isNull())
        label->clear();
    else
        label->setPixmap(image);
}

void showImage(QLabel* label, const QString& path)
{
    const QPixmap image = readLogo(path);
    if (image.isNull())
        label->clear();
    else
        label->setPixmap(image);
}

void addProviderItem(QListWidget* strip, const QString& id, const QString& name, const QString& iconPath,
                     bool fitIcon)
{
    if (strip->viewMode() != QListView::IconMode) {
        strip->setViewMode(QListView::IconMode);
        strip->setWrapping(false);
    }
    const int side = strip->height();
    const QIcon icon = fitIcon ? QIcon(fittedLogo(iconPath, QSize(side, side))) : cachedIcon(iconPath);
    strip->ensurePolished();
    // A long name takes two lines beneath the logo in a smaller face, as on the tiles.
    QFont font = strip->font();
    const bool longName = name.size() > longNameLength;
    if (longName) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 0.8);
        else
            font.setPixelSize(qRound(font.pixelSize() * 0.8));
    }
    // The lines beneath the icon that the strip shows: as wide as a grid
    // cell, or the icon where the strip has none, down to the strip's
    // bottom; a name longer than that ends with an ellipsis.
    const int margin = strip->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, strip) + 1;
    const QSize grid = strip->gridSize();
    // The icon is drawn at its own size within the strip's.
    const QSize drawn = icon.isNull() ? QSize(strip->iconSize().width(), 0) : icon.actualSize(strip->iconSize());
    const int width = grid.isValid() ? grid.width() - 2 * margin : drawn.width();
    // The strip's inside, also before it is first shown and laid out.
    const int inside = strip->height() - 2 * strip->frameWidth();
    const int height = (grid.isValid() ? qMin(grid.height(), inside) : inside) - drawn.height()
                       - (icon.isNull() ? 0 : margin);
    auto* item = new QListWidgetItem(icon, cachedFittedLines(Interface::plainName(name), font, QSize(width, height)));
    item->setData(Qt::UserRole, id);
    // A strip of grid cells draws each name in the whole cell beneath the icon.
    if (grid.isValid())
        item->setSizeHint(grid);
    if (longName)
        item->setFont(font);
    strip->addItem(item);
}

void showEmptyResult(QListWidget* strip, const QString& text)
{
    auto* item = new QListWidgetItem(text);
    item->setSizeHint(QSize(strip->width() - 1, strip->height() - 1));
    item->setTextAlignment(Qt::AlignCenter);
    QFont font = item->font();
    font.setItalic(true);
    font.setPointSize(28);
    item->setFont(font);
    strip->setViewMode(QListView::ListMode);
    strip->setWrapping(false);
    strip->addItem(item);
}

void scrollStrip(QListWidget* strip, int step)
{
    QScrollBar* bar = strip->horizontalScrollBar();
    bar->setValue(bar->value() + step);
}

void scrollStripToStart(QListWidget* strip)
{
    strip->horizontalScrollBar()->setValue(0);
}

QString providerId(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void releaseShift(AbstractKeyboard* keyboard)
{
    if (keyboard && keyboard->isShift())
        keyboard->setShift(false);
}

void setLogoSheet(QLabel* logo, const QString& path)
{
    logo->setStyleSheet(path.isEmpty() ? QString()
                                       : QStringLiteral("QLabel#lLogo { border-image: url(%1);}").arg(path));
}

}
