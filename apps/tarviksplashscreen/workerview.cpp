#include "workerview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const char* const kRowStyle = "color: #ffa7a7; font-size: 14px;";
const QSize kStatusSize(20, 20);
}

WorkerView::WorkerView(const Worker& worker, QWidget* parent)
    : QWidget(parent), m_worker(worker)
{
    setObjectName(QStringLiteral("WorkerView"));
    resize(400, 162);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(tr("Form"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#WorkerView { background-color: transparent; }"
                                 "#lWorkerName { color: white; font-size: 20px; }"
                                 "#lProgress { color: white; font-size: 18px; }"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("container"));
    auto* verticalLayout2 = new QVBoxLayout(m_container);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(10);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(20);
    m_lWorkerName = new QLabel(tr("TextLabel"), m_container);
    m_lWorkerName->setObjectName(QStringLiteral("lWorkerName"));
    m_lWorkerName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lProgress = new QLabel(tr("TextLabel"), m_container);
    m_lProgress->setObjectName(QStringLiteral("lProgress"));
    m_lProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(m_lWorkerName);
    horizontalLayout->addWidget(m_lProgress);
    verticalLayout2->addLayout(horizontalLayout);

    m_vlSteps = new QVBoxLayout;
    m_vlSteps->setObjectName(QStringLiteral("vlSteps"));
    m_vlSteps->setSpacing(4);
    verticalLayout2->addLayout(m_vlSteps);

    verticalLayout->addWidget(m_container);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_lWorkerName->setText(m_worker.name());
    for (const WorkerStep& step : m_worker.steps()) {
        StepItem item;
        item.step = step;
        item.textLabel = new QLabel(step.name(), m_container);
        item.textLabel->setStyleSheet(QLatin1String(kRowStyle));
        item.textLabel->setAlignment(Qt::AlignLeft);
        item.textLabel->setWordWrap(true);
        item.statusLabel = new QLabel(tr("Waiting"), m_container);
        item.statusLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        item.statusLabel->setStyleSheet(QLatin1String(kRowStyle));
        item.statusLabel->setAlignment(Qt::AlignRight);
        // A repeated id keeps only its last record; the earlier row stays on screen.
        m_steps.insert(step.id(), item);
        auto* row = new QHBoxLayout;
        row->setSpacing(20);
        row->addWidget(item.textLabel);
        row->addWidget(item.statusLabel);
        m_vlSteps->addLayout(row);
    }
    updateProgress();
}

WorkerView::~WorkerView() = default;

bool WorkerView::setStep(const QString& stepId, QString& error)
{
    auto it = m_steps.find(stepId);
    if (it == m_steps.end()) {
        error = QStringLiteral("step '%1' don't exist").arg(stepId);
        return false;
    }
    if (it->completed) {
        error = QStringLiteral("step '%1' is completed").arg(stepId);
        return false;
    }
    it->textLabel->setText(it->step.name());
    if (QMovie* old = it->statusLabel->movie()) {
        // A second start replaces the running animation instead of leaking it.
        it->statusLabel->setMovie(nullptr);
        old->stop();
        delete old;
    }
    auto* movie = new QMovie(QStringLiteral(":/wait.gif"), QByteArray(), it->statusLabel);
    movie->setScaledSize(kStatusSize);
    it->statusLabel->setMinimumSize(kStatusSize);
    it->statusLabel->setMovie(movie);
    movie->start();
    return true;
}

bool WorkerView::completeStep(const QString& stepId, bool isSuccess, const QString& text, QString& error)
{
    auto it = m_steps.find(stepId);
    if (it == m_steps.end()) {
        error = QStringLiteral("step '%1' don't exist").arg(stepId);
        return false;
    }
    if (it->completed) {
        error = QStringLiteral("step '%1' is already completed").arg(stepId);
        return false;
    }
    it->textLabel->setText(text.isEmpty() ? it->step.name()
                                          : QStringLiteral("%1: %2").arg(it->step.name(), text));
    if (QMovie* movie = it->statusLabel->movie()) {
        it->statusLabel->setMovie(nullptr);
        movie->stop();
        delete movie;
    }
    const QPixmap image(isSuccess ? QStringLiteral(":/complete.png") : QStringLiteral(":/error.png"));
    it->statusLabel->setPixmap(image.scaled(kStatusSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    it->completed = true;
    updateProgress();
    return true;
}

bool WorkerView::finish()
{
    QString ignored;
    const QStringList ids = m_steps.keys();
    for (const QString& id : ids) {
        if (!m_steps.value(id).completed)
            completeStep(id, false, QString(), ignored);
    }
    return true;
}

bool WorkerView::isFinished() const
{
    for (const StepItem& item : m_steps) {
        if (!item.completed)
            return false;
    }
    return true;
}

int WorkerView::completedSteps() const
{
    int n = 0;
    for (const StepItem& item : m_steps)
        n += item.completed ? 1 : 0;
    return n;
}

int WorkerView::stepCount() const
{
    return m_steps.size();
}

void WorkerView::updateProgress()
{
    // A worker without steps has nothing left to do: it shows as complete.
    const int total = stepCount();
    const int percent = total == 0 ? 100 : int(double(completedSteps()) / total * 100);
    m_lProgress->setText(QStringLiteral("%1%").arg(percent));
}

QLabel* WorkerView::textLabel(const QString& stepId) const
{
    return m_steps.value(stepId).textLabel;
}

QLabel* WorkerView::statusLabel(const QString& stepId) const
{
    return m_steps.value(stepId).statusLabel;
}

QString WorkerView::progressText() const
{
    return m_lProgress->text();
}
