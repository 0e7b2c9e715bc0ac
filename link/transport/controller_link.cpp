/*
 * Carries frames to the controller card over a serial port or TCP, choosing the transport from the
 * card's mode anew at each call. openLink takes the hold, sendFrame may then run repeatedly, and
 * closeLink closes the transport and gives the hold back; an openLink that fails has already given
 * it back. Waits run pending events, so other commands can call in meanwhile: m_held keeps out a
 * second exchange and m_busy a second serial frame. m_exchangeFailed ties the steps together,
 * limiting the user to one failure notice and deciding the closing status.
 */
#include "link/transport/controller_link.h"

#include "link/protocol/temporary_address.h"
#include "link/transport/link_texts.h"
#include "link/transport/reply_gathering.h"
#include "model/document_rings.h"
#include "model/records.h"
#include "platform/event_wait.h"
#include "platform/log_sink.h"
#include "platform/network_adapter_list.h"
#include "platform/pending_input.h"

#include <QHostAddress>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

constexpr int serial_mode = 0;
constexpr int network_mode = 1;
constexpr int fixed_address = 1;

// What one drop before a frame reads at most of what a controller sent unasked.
constexpr qint64 discard_limit = 4 * 1024 * 1024;

// Looked up afresh at each call, so the link follows a change of the current screen. Any missing
// step on the way gives nullptr.
control_card_struct* current_screen_card() {
    if (!media_root || !media_root->current_screen || !media_root->current_screen->play_list)
        return nullptr;
    return &media_root->current_screen->play_list->card;
}

// Without a card the mode is -1, which matches no transport and lands in the default branch of the
// switches below.
int comm_mode_of(const control_card_struct* card) {
    return card ? card->comm_mode : -1;
}

// The buffer limit belongs to the socket object, so a replacement socket needs it set again;
// create TCP sockets through here.
std::unique_ptr<QTcpSocket> make_tcp_socket() {
    auto socket = std::make_unique<QTcpSocket>();
    socket->setReadBufferSize(ControllerLink::receive_buffer_size);
    return socket;
}

} // namespace

ControllerLink::ControllerLink()
    : m_cardSource(current_screen_card), m_adapters(&NetworkAdapterList::system()),
      m_serial(std::make_unique<QSerialPort>()), m_tcp(make_tcp_socket()),
      m_udp(std::make_unique<QUdpSocket>()) {
    m_serial->setReadBufferSize(receive_buffer_size);
}

// Defined here, where the Qt classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete.
ControllerLink::~ControllerLink() = default;

// An empty function restores the default, so card() can call the source without testing it.
void ControllerLink::setCardSource(std::function<control_card_struct*()> source) {
    m_cardSource = source ? std::move(source) : current_screen_card;
}

void ControllerLink::setStatusSink(std::function<void(const QString&)> sink) {
    m_statusSink = std::move(sink);
}

void ControllerLink::setNoticeSink(std::function<void(const QString&, bool)> sink) {
    m_noticeSink = std::move(sink);
}

void ControllerLink::setTiming(const link_timing& timing) {
    m_timing = timing;
}

void ControllerLink::setAdapters(const NetworkAdapterList* adapters) {
    m_adapters = adapters ? adapters : &NetworkAdapterList::system();
}

control_card_struct* ControllerLink::card() const {
    return m_cardSource();
}

void ControllerLink::reportStatus(const QString& text) const {
    if (m_statusSink)
        m_statusSink(text);
}

// Any mode other than network, a missing card included, gets the serial wording.
QString ControllerLink::failureText() const {
    return link_texts::send_failure(comm_mode_of(card()) == network_mode);
}

// The hold comes first: a refused caller must leave before the failure flag is cleared, as the
// flag belongs to the exchange under way. After a false return do not call closeLink, which
// releases the hold without asking whose it is.
bool ControllerLink::openLink() {
    if (!holdExchange())
        return false;
    m_exchangeFailed = false;
    control_card_struct* c = card();
    bool opened = false;
    switch (comm_mode_of(c)) {
    case serial_mode:
        opened = openSerial();
        break;
    // The temporary address must be assigned before connecting, because connectTcp takes its host
    // from the card's temp_ip. The card is not null here, since a missing one has mode -1.
    case network_mode:
        if (c->net_mode != fixed_address)
            assignTemporaryIp();
        opened = connectTcp();
        break;
    default:
        // GPRS and USB never reach the link: there is nothing to open and nothing to tell.
        releaseExchange();
        return false;
    }
    if (!opened) {
        reportFailure();
        releaseExchange();
    }
    return opened;
}

int ControllerLink::sendFrame(QByteArrayView frame) {
    switch (comm_mode_of(card())) {
    case serial_mode:
        return recordOutcome(sendSerialFrame(frame));
    case network_mode:
        return recordOutcome(sendTcpFrame(frame));
    default:
        return link_result::failed;
    }
}

bool ControllerLink::closeLink() {
    bool closed = false;
    switch (comm_mode_of(card())) {
    case serial_mode:
        closed = closeSerial();
        break;
    case network_mode:
        closed = closeTcp();
        break;
    default:
        break;
    }
    // Released after closing: the TCP close waits while events run, and the hold refuses a new
    // exchange during that time.
    releaseExchange();
    return closed;
}

// A serial frame in flight blocks as well, even if nobody holds the link. Success obliges the
// caller to release.
bool ControllerLink::holdExchange() {
    if (m_held || m_busy == 1) {
        notify(link_texts::exchange_running(), false);
        return false;
    }
    m_held = true;
    return true;
}

void ControllerLink::releaseExchange() {
    m_held = false;
}

// A refusal while another frame is in flight belongs to the caller that was refused: the
// exchange under way has not failed.
int ControllerLink::recordOutcome(int result) {
    if (result == link_result::failed)
        reportFailure();
    return result;
}

// Once per exchange: the steps after the first failure (closing the link) add nothing new.
void ControllerLink::reportFailure() {
    if (m_exchangeFailed)
        return;
    // Set before the notice is shown, so that a further failure while a message box is open adds
    // no second one.
    m_exchangeFailed = true;
    notify(failureText(), true);
}

void ControllerLink::notify(const QString& text, bool failure) const {
    if (m_noticeSink)
        m_noticeSink(text, failure);
    else if (failure)
        show_error(text);
    else
        show_message(text);
}

// --- serial port ------------------------------------------------------------------------

bool ControllerLink::openSerialPort(const QString& name) {
    // The port may still be open from before, and an open device cannot be opened again under
    // another name. The settings made below while it is closed take effect on opening.
    m_serial->close();
    event_wait::run_pending_events();
    m_serial->setPortName(name);
    m_serial->setBaudRate(serial_baud);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    if (name.isEmpty() || !m_serial->open(QIODevice::ReadWrite))
        return false;
    // A pseudo-terminal has no modem lines: refusing DTR/RTS does not make the port unusable.
    m_serial->setDataTerminalReady(false);
    m_serial->setRequestToSend(false);
    // Clears the error a refused DTR or RTS may have left, so later code does not take it for a
    // fault of the port.
    m_serial->clearError();
    return true;
}

bool ControllerLink::openSerial() {
    const QString port = card()->com_port;
    if (openSerialPort(port))
        return true;
    reportStatus(link_texts::unable_to_open_port(port));
    return false;
}

int ControllerLink::awaitAcknowledgement() {
    return reply_gathering::acknowledgement(*m_serial, m_timing);
}

// Sends up to send_tries times until an acknowledgement arrives. Running events during the wait
// could bring another call in here; m_busy turns it away as busy, which is not recorded as a
// failure of the exchange.
int ControllerLink::sendSerialFrame(QByteArrayView frame) {
    if (m_busy == 1) {
        notify(link_texts::exchange_running(), false);
        return link_result::busy;
    }
    m_busy = 1;
    bool acknowledged = false;
    for (int attempt = 0; attempt < m_timing.send_tries && !acknowledged; ++attempt) {
        // Checked on each try, because events run during the previous one may have closed the
        // port.
        if (!m_serial->isOpen())
            break;
        // A byte of 2 or more from before this frame would pass for its acknowledgement.
        pending_input::discard(*m_serial);
        // An incomplete write uses up a try and goes straight to the next, without waiting for an
        // answer.
        if (m_serial->write(frame.data(), frame.size()) != frame.size())
            continue;
        m_serial->flush();
        event_wait::run_pending_events();
        // An answer of 2 or more ends the loop; a lower result leads to another try while any
        // remain.
        acknowledged = awaitAcknowledgement() >= 2;
    }
    // The loop has no early return, so the flag is cleared on success and failure alike. A return
    // added above would leave the link busy for good.
    m_busy = 0;
    return acknowledged ? link_result::sent : link_result::failed;
}

bool ControllerLink::closeSerial() {
    m_serial->close();
    reportClosed();
    return true;
}

// --- network ----------------------------------------------------------------------------

void ControllerLink::assignTemporaryIp() {
    std::pair<QString, QString> chosen;
    if (const auto adapters = m_adapters->adapters())
        chosen = temporary_address::choose_adapter(*adapters);
    else
        notify(link_texts::adapters_unavailable(), true);
    // If no adapter was chosen, the texts are empty and fail here too. temp_ip then keeps its
    // earlier value.
    const auto network = temporary_address::parse_pc_network(chosen.first, chosen.second);
    if (!network) {
        notify(link_texts::address_unusable(), true);
        return;
    }
    const QString controller =
        temporary_address::dotted(temporary_address::controller_address(network->address));
    card()->temp_ip = controller;
    const QByteArray record =
        temporary_address::set_if_record(controller, temporary_address::dotted(network->mask));
    // Broadcast, because the controller cannot yet be reached at the new address. No answer is
    // awaited.
    m_udp->writeDatagram(record, QHostAddress(temporary_address::broadcast_address(*network)),
                         temporary_address::controller_udp_port);
}

bool ControllerLink::tcpConnected() const {
    return m_tcp->state() == QAbstractSocket::ConnectedState;
}

// abort drops the connection at once, with any unsent data. The old socket is destroyed, so a
// pointer obtained earlier from openDevice must not be used afterwards.
void ControllerLink::replaceTcpSocket() {
    m_tcp->abort();
    m_tcp = make_tcp_socket();
    m_tcpHost.clear();
}

void ControllerLink::dropTcpConnection() {
    m_tcp->readAll();
    // An orderly close lets pending data go out first. It gets connect_timeout_ms; a socket still
    // not closed by then is replaced.
    m_tcp->disconnectFromHost();
    event_wait::until(m_timing.clock, m_timing.connect_timeout_ms, m_tcp.get(),
                      [this] { return m_tcp->state() == QAbstractSocket::UnconnectedState; });
    if (m_tcp->state() != QAbstractSocket::UnconnectedState)
        replaceTcpSocket();
    m_tcpHost.clear();
}

bool ControllerLink::connectTcp() {
    reportStatus(link_texts::establishing());
    event_wait::run_pending_events();
    const control_card_struct* c = card();
    const QString host = c->net_mode == fixed_address ? c->controller_ip : c->temp_ip;
    // A connection to the same host is reused. One to another host is closed first, and a socket
    // stuck between states is replaced, so connectToHost starts from an unconnected socket.
    if (tcpConnected()) {
        if (host == m_tcpHost)
            return true;
        dropTcpConnection();
    } else if (m_tcp->state() != QAbstractSocket::UnconnectedState) {
        replaceTcpSocket();
    }
    m_tcp->connectToHost(host, controller_tcp_port);
    // The unconnected state ends the wait too, so a refused connection fails at once and does not
    // use up the timeout.
    event_wait::until(m_timing.clock, m_timing.connect_timeout_ms, m_tcp.get(), [this] {
        return m_tcp->state() == QAbstractSocket::ConnectedState ||
               m_tcp->state() == QAbstractSocket::UnconnectedState;
    });
    const bool ok = tcpConnected();
    // The host is remembered only for a connection that stands, as the reuse test above relies on
    // it. On failure the new socket also stops an attempt that could still succeed after the
    // timeout.
    if (ok)
        m_tcpHost = host;
    else
        replaceTcpSocket();
    reportStatus(link_texts::connected(host, ok));
    return ok;
}

int ControllerLink::sendTcpFrame(QByteArrayView frame) {
    if (!tcpConnected())
        return link_result::failed;
    // What the controller said before this frame is not its answer to it.
    pending_input::discard(*m_tcp, discard_limit);
    if (m_tcp->write(frame.data(), frame.size()) != frame.size())
        return link_result::failed;
    m_tcp->flush();
    // The frame counts as sent only once it has left the socket's buffer.
    event_wait::until(m_timing.clock, m_timing.connect_timeout_ms, m_tcp.get(),
                      [this] { return m_tcp->bytesToWrite() == 0 || !tcpConnected(); });
    // The wait also ends on a timeout or a lost connection, so both conditions are tested again.
    if (!tcpConnected() || m_tcp->bytesToWrite() > 0)
        return link_result::failed;
    // Give the controller a moment; a wait ends early only on something new from it, and
    // what it says is left unread.
    const qint64 unread = m_tcp->bytesAvailable();
    // Counts from what is already waiting, since the discard is limited and may leave bytes: with
    // 10 unread, the wait ends at 11.
    event_wait::until(m_timing.clock, m_timing.tcp_settle_ms, m_tcp.get(), [this, unread] {
        return m_tcp->bytesAvailable() > unread || !tcpConnected();
    });
    // Over TCP, sent means written out with the connection still standing; unlike on the serial
    // port, no acknowledgement is checked.
    return tcpConnected() ? link_result::sent : link_result::failed;
}

// Returns true even after a failed exchange; the outcome shows in the status text. A connection
// attempt still under way is aborted, not waited for.
bool ControllerLink::closeTcp() {
    if (tcpConnected())
        dropTcpConnection();
    else if (m_tcp->state() != QAbstractSocket::UnconnectedState)
        replaceTcpSocket();
    reportClosed();
    return true;
}

void ControllerLink::reportClosed() {
    reportStatus(m_exchangeFailed ? failureText() : link_texts::setup_successfully());
}

// Leaves a closed transport alone, and does nothing in modes the link does not serve.
void ControllerLink::discardWaitingInput() {
    switch (comm_mode_of(card())) {
    case serial_mode:
        if (m_serial->isOpen())
            pending_input::discard(*m_serial);
        break;
    case network_mode:
        if (tcpConnected())
            pending_input::discard(*m_tcp, discard_limit);
        break;
    default:
        break;
    }
}

// The link keeps ownership. Fetch the pointer anew for each exchange, because reconnecting can
// replace the TCP socket.
QIODevice* ControllerLink::openDevice() {
    switch (comm_mode_of(card())) {
    case serial_mode:
        return m_serial->isOpen() ? m_serial.get() : nullptr;
    case network_mode:
        return tcpConnected() ? m_tcp.get() : nullptr;
    default:
        return nullptr;
    }
}
