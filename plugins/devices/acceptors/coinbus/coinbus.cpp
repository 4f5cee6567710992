/*
 * Runs the coin acceptor on a thread of its own: each pass of the loop carries out a pending kiosk
 * command, reads the acceptor's events and credits the coins among them. Exchanges go through
 * request(), which leaves the result in m_replyHeader and m_replyData, so a caller must use them
 * before the next request; header 255 stands for no valid reply. IsItYou() has to recognise the
 * maker first, since without that enable() sends nothing and no coin has a value.
 */
#include "coinbus.h"

#include "cctalkprotocol.h"

#include <devices/comportcontroller.h>

#include <QCoreApplication>
#include <QDateTime>

namespace {
const int kReplyPauseMs = 200;
const int kResetPauseMs = 1000;
const int kReplyTimeoutMs = 500;
const int kLoopPauseMs = 200;
const wwserialEnum::PortSetting kPortSetting{9600, 8, wwserialEnum::PAR_NONE, 1, 0};

// Cuts the text at the first zero byte; without one all bytes count.
QString text(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero >= 0 ? bytes.left(zero) : bytes);
}
} // namespace

COINBUS::COINBUS()
    : m_commands(&commandMutex, &pendingCommand)
{
    auto* com = new ComPortController(kPortSetting);
    connect(com, &AbstractPortController::logMessage, this, &COINBUS::toLogDebug, Qt::DirectConnection);
    setPort(com);
}

COINBUS::~COINBUS()
{
    // The thread works on this object's members, so it must have ended before they are destroyed.
    if (isRunning()) {
        terminateLoop = true;
        wait();
    }
    stopDevice();
    AcceptorFrame::deleteCassettes(cassetteList);
}

int COINBUS::pluginType()
{
    return PluginsInterface::CoinAcceptor;
}

QString COINBUS::model()
{
    return QStringLiteral("COINBUS coin acceptor");
}

void COINBUS::initDevice()
{
    AcceptorFrame::makeStackCassette(cassetteList);
    // Stored before the thread starts, for the loop's first dispatch(). A call while the thread
    // already runs only asks for another reset.
    coinReset();
    if (!isRunning()) {
        // A stop asked for while the thread starts up holds.
        terminateLoop = false;
        start(QThread::InheritPriority);
    }
    // Goes out at once from the calling thread; it doesn't wait for the acceptor to answer.
    emit initComplete();
}

void COINBUS::cleanupDevice()
{
    if (!isRunning())
        return;
    coinTerminateLoop();
    // The object is deleted through deleteLater once the thread has finished; when no thread was
    // running, it stays with the caller.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    quit();
}

void COINBUS::coinDisable()
{
    // Only leaves the command; the device thread sends the frame at its next dispatch().
    m_commands.store(CommandDisable);
    emit toLog(QStringLiteral("coinDisable()"));
}

void COINBUS::coinEnable()
{
    m_commands.store(CommandEnable);
    emit toLog(QStringLiteral("coinEnable()"));
}

void COINBUS::coinReset()
{
    m_commands.store(CommandReset);
}

void COINBUS::coinTerminateLoop()
{
    terminateLoop = true;
}

// Sends one frame and collects the reply. The raw bytes are returned even when they don't form a
// valid reply, so success is judged by m_replyHeader, not by the result.
QByteArray COINBUS::request(quint8 header, const QByteArray& data)
{
    // Once told to stop, only the closing disable still goes out.
    if (terminateLoop && !m_closing) {
        // Cleared so that the caller can't take the reply to an earlier request for this one.
        m_replyHeader = 255;
        m_replyData.clear();
        return QByteArray();
    }
    m_replyHeader = 255;
    m_replyData.clear();
    m_lastHeader = header;
    const QByteArray f = CcTalk::frame(header, data);
    emit toLog(QStringLiteral("SendPacket toSend=%1").arg(AcceptorFrame::hex(f)));
    m_lastFrame = f;
    AbstractPortController* line = port();
    line->read(0); // stale bytes of a late reply
    line->write(f);
    m_timing.sleep(kReplyPauseMs, terminateLoop);
    if (header == CcTalk::Reset)
        m_timing.sleep(kResetPauseMs, terminateLoop);
    // A closing frame to an acceptor that has stopped answering is not
    // waited for.
    const int timeout = m_closing && !m_answering ? 0 : m_timing.timeout(kReplyTimeoutMs);
    // Asks first for an echo and two bytes more, which are enough to show the reply's count;
    // missing() then names the rest. For a 5-byte request that is 7 bytes, and a reply with 11
    // data bytes then has 14 to come.
    QByteArray received = line->readBytes(timeout, f.size() + 2);
    for (int more = CcTalk::missing(received, f); more > 0 && !received.isEmpty(); more = CcTalk::missing(received, f)) {
        const QByteArray piece = line->readBytes(timeout, more);
        // A read that brings nothing ends the collecting; parse() then judges what is there.
        if (piece.isEmpty())
            break;
        received += piece;
    }
    m_answering = !received.isEmpty();
    if (received.isEmpty())
        return received;
    emit toLog(QStringLiteral("ParseAnswer buf.toHex()=%1").arg(AcceptorFrame::hex(received)));
    const CcTalk::Reply reply = CcTalk::parse(received, f);
    if (!reply.valid) {
        emit toLog(reply.problem);
        emit toLog(QString());
        return received;
    }
    // Set only after the checks in parse(); until here header 255 and empty data stand.
    m_replyData = reply.data;
    m_replyHeader = reply.header;
    if (!reply.data.isEmpty())
        emit toLog(QStringLiteral("ASCII Data = %1").arg(text(reply.data)));
    emit toLog(CcTalk::acknowledgement(reply.header));
    return received;
}

QString COINBUS::replyText() const
{
    return text(m_replyData);
}

QString COINBUS::romVersion()
{
    request(CcTalk::SoftwareRevision);
    return m_replyHeader == 255 ? QString() : replyText();
}

// Asks for category, maker, revision and serial number, and passes each text on through coinError
// with a last argument of 0. An acceptor of another maker also gives true, but its m_family of 0
// keeps it from being enabled or credited.
bool COINBUS::IsItYou()
{
    m_timing.load(this);
    request(CcTalk::EquipmentCategory);
    emit coinError(QStringLiteral("EquipmentCategoryId"), replyText(), 0);
    emit toLog(QStringLiteral("QString(resp.data)=%1").arg(replyText()));
    // Leaves before the maker is asked, so m_family and the coin table stay as they were.
    if (m_replyHeader == 255 || !replyText().contains(QLatin1String("Coin Acceptor")))
        return false;
    request(CcTalk::Manufacturer);
    const QString maker = replyText();
    emit coinError(QStringLiteral("ManafuctureId"), maker, 0);
    if (maker.contains(QLatin1String("MSC"))) {
        m_family = 1;
        readCoinTable();
        emit toLog(QStringLiteral("MicroCoin found!!!!!!!!!!!!"));
    } else if (maker.contains(QLatin1String("NRI"))) {
        m_family = 2;
        readCoinTable();
        emit toLog(QStringLiteral("NRI found!!!!!!!!!!!!"));
    } else {
        m_family = 0;
        emit toLog(QStringLiteral("Unknown coin acceptor found!!!!!!!!!!"));
    }
    request(CcTalk::SoftwareRevision);
    emit coinError(QStringLiteral("RequestSoftwareVersion"), replyText(), 0);
    request(CcTalk::SerialNumber);
    emit coinError(QStringLiteral("SerialNumber"), replyText(), 0);
    return true;
}

void COINBUS::readCoinTable()
{
    m_coins.clear();
    // Sixteen positions, as many as the two inhibit bytes have bits. A position without a valid
    // reply is left out, while one whose id has no value is kept with 0.
    for (int position = 1; position <= 16; ++position) {
        request(CcTalk::CoinId, QByteArray(1, char(position)));
        if (m_replyHeader == 255) {
            emit toLog(QStringLiteral("requestCoinId error"));
            continue;
        }
        // Values are kept as whole hundredths, so they can be compared exactly: 0.5 becomes 50.
        m_coins.append(Coin{quint8(position), qRound64(CcTalk::coinValue(m_replyData) * 100)});
    }
    for (int i = 0; i < m_coins.size(); ++i)
        emit toLog(QStringLiteral("Pos #%1 = %2(%3)").arg(i).arg(m_coins.at(i).minor / 100.0).arg(m_coins.at(i).position));
}

// Gives the value in hundredths; 0 means there is nothing to credit, as for the position 0 of an
// event that only carries an error code.
qint64 COINBUS::minorValueAt(int position)
{
    emit toLog(QStringLiteral("nominal code = %1").arg(position));
    if (m_family == 0)
        return 0;
    if (m_family == 1 && m_coins.isEmpty()) // crediting only: such coins are never enabled
        return qRound64(CcTalk::builtInValue(getCurrency(), m_revision, position) * 100);
    for (const Coin& c : qAsConst(m_coins))
        if (c.position == position)
            return c.minor;
    return 0;
}

void COINBUS::disable()
{
    emit toLog(QStringLiteral("CoinAcceptor is disable"));
    // A cleared bit inhibits its position, so two zero bytes close all sixteen.
    request(CcTalk::SetInhibits, QByteArray(2, '\0'));
}

void COINBUS::enable()
{
    if (m_family == 0)
        return;
    emit toLog(QStringLiteral("CoinAcceptor is enable"));
    quint8 masks[2] = {0, 0};
    const QList<double> accepted = acceptedNominals();
    for (const Coin& c : qAsConst(m_coins)) {
        bool wanted = false;
        // Both sides are compared in hundredths. Positions without a value stay inhibited even if
        // the list holds 0, and several positions with the same value are all opened.
        for (double n : accepted)
            wanted = wanted || (c.minor > 0 && qRound64(n * 100) == c.minor);
        if (!wanted)
            continue;
        // Positions 1 to 8 go into the first byte and 9 to 16 into the second: position 3 and
        // position 11 both set the bit of value 4, each in its own byte.
        if (c.position <= 8)
            masks[0] |= quint8(1 << (c.position - 1));
        else
            masks[1] |= quint8(1 << (c.position - 9));
    }
    request(CcTalk::SetInhibits, QByteArray().append(char(masks[0])).append(char(masks[1])));
}

void COINBUS::run()
{
    m_timing.load(this);
    disable();
    request(CcTalk::ReadEvents);
    // Takes the acceptor's present count as the starting point, so that events from before the
    // start are not taken for new coins.
    m_eventCounter = m_replyData.isEmpty() ? 0 : quint8(m_replyData.at(0));
    m_lastHeader = 255;
    m_replyData.clear();
    LoopOfCommands();
}

void COINBUS::LoopOfCommands()
{
    emit toLog(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss")) + QStringLiteral(" Starting CoinAcceptor MainLoop"));
    // Comes before the first dispatch(), since enable() builds its masks from the maker and the
    // coin table read here.
    IsItYou();
    m_revision = romVersion();
    while (!terminateLoop) {
        dispatch();
        m_timing.sleep(kLoopPauseMs, terminateLoop);
        poll();
        m_timing.sleep(kLoopPauseMs, terminateLoop);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        emit toLog(QStringLiteral("cam=%1").arg(m_family));
    }
    // Lets the last disable through request(), which otherwise sends nothing once terminateLoop is
    // set.
    m_closing = true;
    disable(); // the kiosk lets the acceptor go closed
    m_closing = false;
}

void COINBUS::dispatch()
{
    const int command = m_commands.take();
    if (command == CommandNone)
        return;
    emit toLog(QStringLiteral("doCommand now exec command %1").arg(command));
    switch (command) {
    case CommandDisable: disable(); break;
    case CommandEnable: enable(); break;
    case CommandReset:
        request(CcTalk::Reset);
        // Against an old count of 250, a first event with counter 1 would look like 6 new ones;
        // against 0 it is one.
        m_eventCounter = 0; // the acceptor counts from nothing again
        break;
    default: break;
    }
}

void COINBUS::poll()
{
    request(CcTalk::ReadEvents);
    // Without an acknowledged reply the stored counter stays as it is, so the next good poll still
    // finds these events.
    if (m_lastHeader != CcTalk::ReadEvents || m_replyHeader != 0) {
        emit toLog(QStringLiteral("if(resp.commandHeader==229&&resp.commandError==0)"));
        return;
    }
    int missed = 0;
    const QList<CcTalk::Event> events = CcTalk::newEvents(m_eventCounter, m_replyData, &missed);
    // Moved on only after newEvents() has compared the reply with the old value.
    if (!m_replyData.isEmpty())
        m_eventCounter = quint8(m_replyData.at(0));
    if (missed > 0)
        emit toLog(QStringLiteral("%1 events lost: more came than the acceptor's buffer holds").arg(missed));
    for (const CcTalk::Event& e : events) {
        const qint64 minor = minorValueAt(e.a);
        // Value and error code of an event are handled independently of each other.
        if (minor > 0) {
            const double value = minor / 100.0;
            emit toLog(QStringLiteral("Coin nominal is %1").arg(value));
            int box = -1;
            BanknoteCountList list;
            // The signal depends on the credit succeeding, which also supplies the cassette and
            // the counts.
            if (AcceptorFrame::credit(this, BillType(1), value, getCurrency(), &box, &list))
                emit stacked(box, list);
        }
        const QString error = CcTalk::errorText(e.b);
        // These codes go to the kiosk with a last argument of 1; the text of every event goes to
        // the log.
        if (CcTalk::isReported(e.b))
            emit coinError(QString(), error, 1);
        emit toLog(QStringLiteral("Error is %1").arg(error));
    }
}
