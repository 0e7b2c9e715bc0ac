#pragma once

#include <QList>
#include <QString>

#include <optional>

// One network adapter as the controller link sees it: its kind and its first IPv4 address
// and mask as dotted text, and the name the system shows for it.
struct network_adapter {
    enum class kind { ethernet, wireless, other };
    kind type = kind::other;
    QString address;
    QString mask;
    QString description{};
};

// The PC's network adapters, behind an interface so that tests can offer a loopback one.
class NetworkAdapterList {
public:
    virtual ~NetworkAdapterList() = default;
    // The adapters in the system's order, or nothing when the system cannot tell.
    virtual std::optional<QList<network_adapter>> adapters() const = 0;

    // Adapters that are up and running, Ethernet or wireless, with an IPv4 entry.
    static const NetworkAdapterList& system();
};

class FixedNetworkAdapterList : public NetworkAdapterList {
public:
    explicit FixedNetworkAdapterList(std::optional<QList<network_adapter>> adapters)
        : m_adapters(std::move(adapters)) {}
    std::optional<QList<network_adapter>> adapters() const override { return m_adapters; }

private:
    std::optional<QList<network_adapter>> m_adapters;
};
