#pragma once

#include "cluster/protocol/cluster_connection.h"
#include "cluster/protocol/cluster_log.h"
#include "cluster/support/short_cluster_timing.h"
#include "cluster/support/simulated_cluster_server.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

// A connection with short waits to a simulated cluster server on 127.0.0.1 (a free port)
// that knows the user "demo" with the password "pw", what the exchanges logged, and a
// temporary folder standing for tmp/.
class ClusterFixture : public ::testing::Test {
protected:
    ClusterFixture();

    // Connects to the server; fails the test when it cannot.
    void connectToServer();
    // The log as lines "black: …", "red: …", "bare: …", "status: …".
    QStringList lines;
    cluster_log log;

    QString tmp() const { return dir.path() + QLatin1Char('/'); }
    // Lets events run until `condition` holds or `ms` have passed; whether it held.
    static bool waitFor(const std::function<bool()>& condition, int ms = 2000);
    // Writes a file of `size` bytes counting up from 0 into tmp/; returns its path.
    QString writeFile(const QString& name, int size) const;

    SimulatedClusterServer server;
    ClusterConnection connection{short_cluster_timing()};
    QTemporaryDir dir;
};

// `size` bytes counting up from 0 (mod 256).
QByteArray counting_bytes(int size);
