#pragma once

// The two requests a controller answers with data: the information query sent to every
// serial port by the search, and the firmware information query sent over the open link.

#include "link/protocol/controller_information.h"
#include "link/transport/reply_gathering.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class ControllerLink;
class SerialPortList;

struct found_controller {
    QString port;
    QString model_name; // led.ctl section ID by type code, "未知" when missing
    controller_information info;
};

class ControllerQueries {
public:
    static constexpr int search_answer_floor = reply_gathering::search_answer_floor;

    explicit ControllerQueries(ControllerLink& link);

    // Where the search reports the port it works on (the search window's status bar).
    void setSearchStatusSink(std::function<void(const QString&)> sink);
    // Receives the line written when an answer's check byte is wrong.
    void setCheckFailureSink(std::function<void(const QString&)> sink);

    // Asks every port of the list in turn; one entry per answering controller.
    QList<found_controller> searchSerialControllers(const SerialPortList& ports);

    // The bytes the controller sent back to the firmware information query (at most 1024).
    QByteArray readFirmwareInfo();

private:
    std::optional<controller_information> askPort();
    QByteArray collectSearchAnswer();
    void reportSearchStatus(const QString& text) const;

    ControllerLink& m_link;
    std::function<void(const QString&)> m_searchStatus;
    std::function<void(const QString&)> m_checkFailure;
};
