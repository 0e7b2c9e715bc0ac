/*
 * Asks Qt for the system's interfaces, drops those that are down or of another kind, and turns
 * each one left into an adapter record by its first IPv4 entry.
 */
#include "platform/network_adapter_list.h"

#include <QNetworkInterface>

namespace {

network_adapter::kind kind_of(const QNetworkInterface& iface) {
    switch (iface.type()) {
    case QNetworkInterface::Ethernet:
        return network_adapter::kind::ethernet;
    case QNetworkInterface::Wifi:
        return network_adapter::kind::wireless;
    // Loopback, virtual and unknown types end here, and is_usable then drops them.
    default:
        return network_adapter::kind::other;
    }
}

bool is_usable(const QNetworkInterface& iface) {
    const auto flags = iface.flags();
    return flags.testFlag(QNetworkInterface::IsUp) &&
           flags.testFlag(QNetworkInterface::IsRunning) &&
           kind_of(iface) != network_adapter::kind::other;
}

std::optional<network_adapter> first_ipv4(const QNetworkInterface& iface) {
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        return network_adapter{kind_of(iface), entry.ip().toString(), entry.netmask().toString(),
                               iface.humanReadableName()};
    }
    return std::nullopt;
}

class SystemNetworkAdapterList : public NetworkAdapterList {
public:
    // An empty list, not nullopt, is the result when no interface qualifies.
    std::optional<QList<network_adapter>> adapters() const override {
        QList<network_adapter> found;
        for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
            if (!is_usable(iface))
                continue;
            if (const auto adapter = first_ipv4(iface))
                found.append(*adapter);
        }
        return found;
    }
};

} // namespace

const NetworkAdapterList& NetworkAdapterList::system() {
    // Made at the first call and shared; it holds no adapters, so each adapters() call asks the
    // system anew.
    static const SystemNetworkAdapterList list;
    return list;
}
