#pragma once

#include <QStringList>

// The serial ports the system offers, by their system names ("/dev/ttyUSB0").  Behind an
// interface so that tests can offer pseudo-terminals instead.
class SerialPortList {
public:
    virtual ~SerialPortList() = default;
    virtual QStringList portNames() const = 0;

    // The system's ports, in the order the system lists them.
    static const SerialPortList& system();
};

// A fixed list (tests, or a port the user typed).
class FixedSerialPortList : public SerialPortList {
public:
    explicit FixedSerialPortList(QStringList names) : m_names(std::move(names)) {}
    QStringList portNames() const override { return m_names; }

private:
    QStringList m_names;
};
