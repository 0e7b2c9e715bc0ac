/*
 * Gives each test a listening simulated server with one account, and turns what the client logs
 * into prefixed lines a test can compare. Construction only starts the server; a test calls
 * connectToServer itself, so it can script faults or lists first.
 */
#include "cluster/support/cluster_fixture.h"

#include "platform/event_wait.h"

#include <QFile>

QByteArray counting_bytes(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i & 0xFF);
    return bytes;
}

ClusterFixture::ClusterFixture() {
    server_account demo;
    demo.password = QStringLiteral("pw");
    demo.groups = QStringLiteral("北区,南区");
    server.accounts.insert(QStringLiteral("demo"), demo);
    EXPECT_TRUE(server.listen(QHostAddress(QHostAddress::LocalHost)));
    // Any colour other than log_red is recorded as black.
    log.line = [this](const QString& text, quint32 colour) {
        lines.append((colour == log_red ? QStringLiteral("red: ") : QStringLiteral("black: ")) +
                     text);
    };
    log.bare_line = [this](const QString& text) { lines.append(QStringLiteral("bare: ") + text); };
    log.status = [this](const QString& text) { lines.append(QStringLiteral("status: ") + text); };
}

void ClusterFixture::connectToServer() {
    ASSERT_TRUE(connection.open(QStringLiteral("127.0.0.1"), server.port()))
        << qPrintable(connection.errorText());
}

QString ClusterFixture::writeFile(const QString& name, int size) const {
    QFile file(tmp() + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(counting_bytes(size));
    return file.fileName();
}

bool ClusterFixture::waitFor(const std::function<bool()>& condition, int ms) {
    // Nothing wakes the wait when the server takes bytes in: look every few milliseconds.
    constexpr int step_ms = 2;
    // This counts steps, not measured time: 2000 ms allows up to 1000 waits of 2 ms. The check
    // after the loop is the only one made when ms is 0.
    for (int waited = 0; waited < ms; waited += step_ms) {
        if (event_wait::until(event_wait::monotonic_clock{}, step_ms, nullptr, condition))
            return true;
    }
    return condition();
}
