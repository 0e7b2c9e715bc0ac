/*
 * Lists the serial ports Qt reports, through one shared object that asks afresh on each call, so
 * ports plugged in later appear.
 */
#include "platform/serial_port_list.h"

#include <QSerialPortInfo>

namespace {

class SystemSerialPortList : public SerialPortList {
public:
    QStringList portNames() const override {
        QStringList names;
        for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
            names.append(port.systemLocation());
        return names;
    }
};

} // namespace

const SerialPortList& SerialPortList::system() {
    static const SystemSerialPortList list;
    return list;
}
