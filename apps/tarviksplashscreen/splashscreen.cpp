#include "splashscreen.h"
#include "splashconstants.h"
#include "workerview.h"

#include <interface/fullscreen.h>
#include <utils/logger.h>

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
const int kRingPen = 15;
const int kTickPen = 2;
const int kFirstSegment = 35;
const int kSegmentGap = 6;
const double kDegToRad = 0.017453292519943295;

const char* const kStyle =
    "#SplashScreen { font-family: Arial; }"
    "#wCircle { background-color: #e52c26; }"
    "#lInfo { margin-top: 20px; color: #ffa7a7; font-size: 16px; }"
    "#tb { background-color: #e5504d; border: none; color: white; font-size: 32px; }"
    "#tb::pressed { background-color: #d22420; }"
    "#textEdit { background-color: #e52c26; color: #ffa7a7; font-family: \"Arial\"; font-size: 14px; }"
    "#bHide { background-color: #e52c26; border: none; }"
    "QScrollBar:vertical { border: 1px solid gray; background: transparent; width: 60px; margin: 60px 0 60px 0; }"
    "QScrollBar::handle:vertical { background: #a5a4a4; border-radius: 6px; margin-left: 20px; margin-right: 20px; }"
    "QScrollBar::add-line:vertical { border: 1px solid gray; background: transparent; height: 60px;"
    " subcontrol-position: bottom; subcontrol-origin: margin; }"
    "QScrollBar::sub-line:vertical { border: 1px solid gray; background: transparent; height: 60px;"
    " subcontrol-position: top; subcontrol-origin: margin; }"
    "QScrollBar::up-arrow:vertical { border: none; background: transparent; image: url(:/scroll_up.png); }"
    "QScrollBar::down-arrow:vertical { border: none; background: transparent; image: url(:/scroll_down.png); }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

// Completed share of a view; a worker without steps counts as finished.
double ratio(const WorkerView* v)
{
    return v->stepCount() == 0 ? 1.0 : double(v->completedSteps()) / v->stepCount();
}

int roundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}
}

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent), m_hideTimer(new QTimer(this)), m_progressTimer(new QTimer(this)),
      m_silenceTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("SplashScreen"));
    resize(928, 590);
    setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    m_wCircle = new QWidget;
    m_wCircle->setObjectName(QStringLiteral("wCircle"));
    m_wCircle->setAttribute(Qt::WA_StyledBackground, true);
    m_wHead = new QWidget(m_wCircle);
    m_wHead->setObjectName(QStringLiteral("wHead"));
    m_wHead->setGeometry(0, 0, 928, 130);
    m_wHead->setMinimumHeight(130);
    m_wHead->setMaximumHeight(130);
    auto* horizontalLayout = new QHBoxLayout(m_wHead);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(20);
    horizontalLayout->setContentsMargins(20, 10, 20, 0);
    m_lLogo = new QLabel(m_wHead);
    m_lLogo->setObjectName(QStringLiteral("lLogo"));
    m_lLogo->setFixedSize(120, 120);
    m_lLogo->setAlignment(Qt::AlignCenter);
    m_lInfo = new QLabel(m_wHead);
    m_lInfo->setObjectName(QStringLiteral("lInfo"));
    m_lInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lInfo->setWordWrap(true);
    m_lInfo->setTextFormat(Qt::RichText);
    horizontalLayout->addWidget(m_lLogo);
    horizontalLayout->addWidget(m_lInfo);
    m_stackedWidget->addWidget(m_wCircle);

    m_wLog = new QWidget;
    m_wLog->setObjectName(QStringLiteral("wLog"));
    auto* horizontalLayout2 = new QHBoxLayout(m_wLog);
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(0);
    horizontalLayout2->setContentsMargins(0, 0, 0, 0);
    m_textEdit = new QTextEdit(m_wLog);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_textEdit->setFrameShape(QFrame::NoFrame);
    m_textEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    m_bHide = new QToolButton(m_wLog);
    m_bHide->setObjectName(QStringLiteral("bHide"));
    m_bHide->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    m_bHide->setMinimumSize(80, 80);
    horizontalLayout2->addWidget(m_textEdit);
    horizontalLayout2->addWidget(m_bHide);
    m_stackedWidget->addWidget(m_wLog);
    m_stackedWidget->setCurrentIndex(0);
    verticalLayout->addWidget(m_stackedWidget);

    m_tb = new QToolButton(this);
    m_tb->setObjectName(QStringLiteral("tb"));
    m_tb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tb->setMinimumHeight(80);
    m_tb->setMaximumHeight(80);
    m_tb->setIcon(QIcon(QStringLiteral(":/down.png")));
    m_tb->setIconSize(QSize(25, 25));
    verticalLayout->addWidget(m_tb);

    setStyleSheet(QLatin1String(kStyle));

    m_wCircle->installEventFilter(this);
    m_hideTimer->setSingleShot(true);
    m_progressTimer->setInterval(SplashConstants::loadingPhaseMs);
    m_silenceTimer->setSingleShot(true);
    m_silenceTimer->setInterval(SplashConstants::silenceLimitMs);
    connect(m_tb, &QToolButton::clicked, this, &SplashScreen::onTbClicked);
    connect(m_bHide, &QToolButton::clicked, this, &SplashScreen::onHideButtonClicked);
    connect(m_hideTimer, &QTimer::timeout, this, &SplashScreen::onHideTimerTimeout);
    connect(m_progressTimer, &QTimer::timeout, this, &SplashScreen::startSimpleProgress);
    connect(m_silenceTimer, &QTimer::timeout, this, &SplashScreen::onSilence);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::setLogger(Logger* logger)
{
    m_logger = logger;
}

void SplashScreen::setLogo(const QString& path)
{
    if (path.isEmpty()) {
        m_lLogo->hide();
        return;
    }
    if (!QFileInfo(path).isFile())
        return;
    QPixmap logo(path);
    if (logo.isNull())
        return;
    if (logo.height() > m_lLogo->height() || logo.width() > m_lLogo->width())
        logo = logo.scaled(m_lLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_lLogo->setPixmap(logo);
}

void SplashScreen::setInfo(const QString& text)
{
    m_lInfo->setText(text);
}

void SplashScreen::setSilenceLimit(int ms)
{
    m_silenceTimer->setInterval(ms);
}

void SplashScreen::write(const QString& text)
{
    if (m_logger)
        m_logger->writeMessage(text, CcMsgType(0));
}

void SplashScreen::screenLine(const QString& workerId, const QString& text)
{
    log(workerId, text);
}

void SplashScreen::noteRequest()
{
    if (m_inited && !m_quitScheduled)
        m_silenceTimer->start();
}

void SplashScreen::initSplash(int countWorkers)
{
    noteRequest();
    if (m_inited) {
        write(QStringLiteral("Error init, SplashScreen already inited"));
        return;
    }
    m_countWorkers = countWorkers;
    m_inited = true;
    write(QStringLiteral("Init SplashScreen, count workers '%1'").arg(countWorkers));
    m_stackedWidget->setCurrentWidget(m_wCircle);
    m_simpleProgress = true;
    noteRequest();
    startSimpleProgress();
}

void SplashScreen::showSplash()
{
    noteRequest();
    write(QStringLiteral("Show SplashScreen"));
    FullScreen::show(this);
}

void SplashScreen::hideSplash()
{
    m_hideTimer->stop();
    m_silenceTimer->stop();
    write(QStringLiteral("Hide SplashScreen"));
    m_quitScheduled = true;
    // Precise: a coarse timer may fire up to 5% early.
    QTimer::singleShot(SplashConstants::quitDelayMs, Qt::PreciseTimer, qApp, &QCoreApplication::quit);
}

void SplashScreen::onSilence()
{
    // Reached only while an announced worker is open: hideSplash() stops the timer.
    write(QStringLiteral("No request for %1 s while workers have not finished: giving up")
              .arg(m_silenceTimer->interval() / 1000));
    hideSplash();
}

void SplashScreen::registerWorker(Worker worker)
{
    noteRequest();
    if (!m_inited) {
        write(QStringLiteral("Error registerWorker '%1': SplashScreen does't init").arg(worker.toDebug()));
        return;
    }
    const QString id = worker.id();
    if (WorkerView* old = m_workers.take(id)) {
        write(QStringLiteral("Worker '%1' already exist").arg(worker.toDebug()));
        old->setParent(nullptr);
        delete old;
    }
    auto* view = new WorkerView(worker, m_wCircle);
    view->setMinimumWidth(250);
    view->setVisible(!m_simpleProgress);
    m_workers.insert(id, view);
    if (!m_workerOrder.contains(id))
        m_workerOrder.append(id);
    write(QStringLiteral("Registraion '%1'").arg(worker.toDebug()));
    screenLine(id, tr("Registraion"));
    update();
    applyViewWidths();
}

void SplashScreen::applyViewWidths()
{
    for (const QString& id : m_workerOrder) {
        WorkerView* v = m_workers.value(id);
        v->setMaximumWidth(v->maxWidth());
    }
}

void SplashScreen::finish(QString workerId)
{
    noteRequest();
    WorkerView* v = m_workers.value(workerId);
    if (!v) {
        write(QStringLiteral("Error finish for worker '%1': worker don't exist").arg(workerId));
        return;
    }
    write(QStringLiteral("Finish worker '%1'").arg(workerId));
    v->finish();
    screenLine(workerId, tr("Finish"));
    checkAllFinished();
}

void SplashScreen::setStep(QString workerId, QString stepId)
{
    noteRequest();
    WorkerView* v = m_workers.value(workerId);
    if (!v) {
        write(QStringLiteral("Error setStep '%1' for worker '%2': worker don't exist").arg(stepId, workerId));
        return;
    }
    QString error;
    if (v->setStep(stepId, error))
        write(QStringLiteral("SetStep '%1' for worker '%2'").arg(stepId, workerId));
    else
        write(QStringLiteral("Error setStep '%1' for worker '%2': %3").arg(stepId, workerId, error));
    screenLine(workerId, tr("Start step '%1'").arg(v->worker().steps().find(stepId).name()));
}

void SplashScreen::completeStep(QString workerId, QString stepId, bool isSuccess, QString text)
{
    noteRequest();
    WorkerView* v = m_workers.value(workerId);
    if (!v) {
        write(QStringLiteral("Error completeStep '%1' for worker '%2': worker don't exist").arg(stepId, workerId));
        return;
    }
    QString error;
    const bool ok = v->completeStep(stepId, isSuccess, text, error);
    if (ok) {
        write(QStringLiteral("CompleteStep '%1' for worker '%2'").arg(stepId, workerId));
        update();
        applyViewWidths();
    } else {
        write(QStringLiteral("Error completeStep '%1' for worker '%2': %3").arg(stepId, workerId, error));
    }
    screenLine(workerId, tr("Step '%1' complite. %2").arg(v->worker().steps().find(stepId).name(), text));
    if (ok)
        checkAllFinished();
}

void SplashScreen::log(QString workerId, QString text)
{
    WorkerView* v = m_workers.value(workerId);
    if (!v) {
        write(QStringLiteral("Error log for worker '%1': worker don't exist").arg(workerId));
        return;
    }
    QTextCursor cursor = m_textEdit->textCursor();
    cursor.insertText(QStringLiteral("%1: %2\n").arg(v->worker().name(), text));
    m_textEdit->setTextCursor(cursor);
    m_textEdit->verticalScrollBar()->setValue(m_textEdit->verticalScrollBar()->maximum());
}

void SplashScreen::checkAllFinished()
{
    int finished = 0;
    for (const QString& id : m_workerOrder)
        finished += m_workers.value(id)->isFinished() ? 1 : 0;
    if (finished >= m_countWorkers)
        hideSplash();
}

void SplashScreen::onTbClicked()
{
    if (m_stackedWidget->currentWidget() == m_wCircle) {
        if (m_simpleProgress) {
            m_simpleProgress = false;
            update();
        } else {
            m_stackedWidget->setCurrentWidget(m_wLog);
        }
        return;
    }
    m_simpleProgress = true;
    m_stackedWidget->setCurrentWidget(m_wCircle);
    startSimpleProgress();
}

void SplashScreen::onHideButtonClicked()
{
    m_hideTimer->start(SplashConstants::hideGestureMs);
    if (++m_hideClicks >= SplashConstants::hideGesturePresses)
        hide();
}

void SplashScreen::onHideTimerTimeout()
{
    m_hideTimer->stop();
    m_hideClicks = 0;
}

void SplashScreen::startSimpleProgress()
{
    // One timer drives the animation, however often the simple page returns.
    if (!m_simpleProgress) {
        m_progressTimer->stop();
        return;
    }
    m_progressStep = m_progressStep + 1 >= 5 ? 0 : m_progressStep + 1;
    update();
    if (!m_progressTimer->isActive())
        m_progressTimer->start();
}

void SplashScreen::segment(int countWorkers, int i, int* start, int* span)
{
    const int step = -360 / countWorkers;
    *start = kFirstSegment + i * step;
    *span = step + kSegmentGap;
}

int SplashScreen::overallProgress() const
{
    if (m_workers.isEmpty() || m_countWorkers <= 0)
        return 0;
    int p = 0;
    for (const QString& id : m_workerOrder)
        p = int(p + ratio(m_workers.value(id)) * (100.0 / m_countWorkers));
    return p;
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_wCircle && event->type() == QEvent::Paint && m_countWorkers > 0 && m_inited) {
        paintCircle();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SplashScreen::paintCircle()
{
    for (const QString& id : m_workerOrder)
        m_workers.value(id)->setVisible(!m_simpleProgress);

    QPainter painter(m_wCircle);
    painter.setRenderHint(QPainter::Antialiasing);
    // The styled background is not drawn when the filter takes the paint event.
    painter.fillRect(m_wCircle->rect(), QColor(0xe5, 0x2c, 0x26));

    const int W = m_wCircle->width();
    const int H = m_wCircle->height();
    const int hh = m_wHead->height();
    const int hb = m_tb->height();
    const int d = qMin(W, H - hh - hb) / 2;
    const int r = d / 2;
    const double cx = (W - 1) / 2;
    const double cy = (H - 1) / 2;
    const QRectF ring(cx - r, cy - r, d, d);
    const int hd = int(std::sqrt(2.0 * d * d)) / 2;

    if (!m_simpleProgress) {
        const QPen background(QColor(QStringLiteral("#f66e6c")), kRingPen);
        const QPen progress(Qt::white, kRingPen);
        const QPen tick(Qt::white, kTickPen);
        for (int i = 0; i < m_countWorkers; ++i) {
            int a = 0;
            int span = 0;
            segment(m_countWorkers, i, &a, &span);
            painter.setPen(background);
            painter.drawArc(ring, a * 16, span * 16);
            if (i >= m_workerOrder.size())
                continue;
            WorkerView* v = m_workers.value(m_workerOrder.at(i));
            painter.setPen(progress);
            painter.drawArc(ring, a * 16, int(span * ratio(v)) * 16);
            const double theta = (a + 2) * kDegToRad;
            const int g = r - kRingPen / 2;
            const QPointF from(cx + g * std::cos(theta), cy - g * std::sin(theta));
            const QPointF p(cx + hd * std::cos(theta), cy - hd * std::sin(theta));
            painter.setPen(tick);
            painter.drawLine(from, p);
            v->adjustSize();
            int e = a + 2;
            if (e < 0)
                e += 360;
            const int X = roundHalfUp(p.x());
            const int Y = roundHalfUp(p.y());
            const QSize c = v->container()->size();
            QPoint topLeft(X, Y);
            if (e >= 46 && e <= 135)
                topLeft = QPoint(X, Y - c.height() + 1);
            else if (e >= 136 && e <= 225)
                topLeft = QPoint(X - c.width() + 1, Y - c.height() + 1);
            else if (e >= 226 && e <= 315)
                topLeft = QPoint(X - v->width() + 1, Y);
            v->move(topLeft);
        }
    }

    QString text;
    const int p = overallProgress();
    if (p > 0)
        text = QStringLiteral("%1 %").arg(p);
    if (m_simpleProgress)
        text = QStringLiteral("%1 %2 %3%4")
                   .arg(tr("Loading "), text, QString(m_progressStep, QLatin1Char('.')),
                        QString(4 - m_progressStep, QLatin1Char(' ')));
    if (!text.isEmpty() && d > 0) {
        painter.setPen(Qt::white);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(qMax(1, d / 5));
        painter.setFont(font);
        painter.drawText(QRect(0, 0, W, H), Qt::AlignCenter, text);
    }
    m_wHead->resize(W - m_wHead->x(), m_wHead->height());
}
