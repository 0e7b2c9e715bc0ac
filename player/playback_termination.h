#pragma once

// Ending the player on SIGTERM (how the application stops a running preview) and SIGINT.
// A signal handler may do almost nothing, so it only writes a byte into a socket pair; the
// event loop notices the byte and asks the application to quit in the ordinary way.

#include <QObject>

class QSocketNotifier;

class TerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    ~TerminationWatch() override;

    // Whether the socket pair and the handlers are in place.
    bool isWatching() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};
