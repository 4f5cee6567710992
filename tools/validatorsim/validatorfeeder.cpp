#include "validatorfeeder.h"

#include <simulators/ccnetsimulator.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

const int WatchMs = 50;
const int BillTypes = 24;
const double AutoNominal = 10;
// The host's frames (a poll and its ACK, some 30 a second) a pause between
// the kiosk's disable and enable around a note stays below, however busy
// the kiosk is.
const int PauseFrames = 150;

}  // namespace

ValidatorFeeder::ValidatorFeeder(CcnetSimulator* sim, int commandFd, QObject* parent)
    : QObject(parent)
    , m_sim(sim)
    , m_commandFd(commandFd)
{
    connect(&m_timer, &QTimer::timeout, this, &ValidatorFeeder::watch);
    m_timer.start(WatchMs);
    if (commandFd < 0)
        return;
    m_stdin = new QSocketNotifier(commandFd, QSocketNotifier::Read, this);
    connect(m_stdin, &QSocketNotifier::activated, this, &ValidatorFeeder::readCommand);
}

int ValidatorFeeder::typeOf(double nominal) const
{
    for (int type = 0; type < BillTypes; ++type) {
        if (nominal > 0 && qFuzzyCompare(m_sim->valueOf(type), nominal))
            return type;
    }
    return -1;
}

int ValidatorFeeder::notesSeen() const
{
    return m_sim->moments().count(QStringLiteral("escrow")) + m_sim->rejectedCount();
}

void ValidatorFeeder::insert(double nominal)
{
    const int type = typeOf(nominal);
    if (type < 0) {
        std::fprintf(stderr, "validatorsim: no note of %g; the validator takes 10, 50, 100, 500, 1000 and 5000\n",
                     nominal);
        return;
    }
    m_sim->insertBill(type);
    std::fprintf(stderr, "validatorsim: note of %g inserted\n", nominal);
}

void ValidatorFeeder::watch()
{
    const bool enabled = m_sim->enableBits().left(3) != QByteArray(3, '\0');
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled) {
        m_notesAtEnable = notesSeen();
        if (m_due || m_sim->hostFrameCount() - m_framesAtDisable > PauseFrames)
            insert(AutoNominal);
        m_due = false;
    } else {
        m_framesAtDisable = m_sim->hostFrameCount();
        // Closed without a note since it opened: the cash-in is over.
        if (notesSeen() == m_notesAtEnable && m_sim->billsWaiting() == 0)
            m_due = true;
    }
}

void ValidatorFeeder::readCommand()
{
    char buffer[256];
    const ssize_t n = ::read(m_commandFd, buffer, sizeof buffer);
    if (n <= 0) {
        // No terminal (or it closed): the automatic notes go on.
        m_stdin->setEnabled(false);
        return;
    }
    m_line.append(buffer, int(n));
    int end;
    while ((end = m_line.indexOf('\n')) >= 0) {
        const QString command = QString::fromLatin1(m_line.left(end)).trimmed();
        m_line.remove(0, end + 1);
        if (command.isEmpty())
            continue;
        if (command == QLatin1String("quit")) {
            QCoreApplication::quit();
            return;
        }
        bool ok = false;
        const double nominal = command.toDouble(&ok);
        if (ok)
            insert(nominal);
        else
            std::fprintf(stderr, "validatorsim: type a nominal (10, 50, 100, 500, 1000, 5000) or quit\n");
    }
}
