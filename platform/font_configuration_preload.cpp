/*
 * Runs fontconfig's initialisation on one background thread, with start() and wait() sharing a
 * single state under its mutex.
 */
#include "platform/font_configuration_preload.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace font_configuration_preload {

namespace {

// The loading thread, joined at the latest when the program ends.
struct Loading {
    std::mutex mutex;
    std::thread thread;
    bool started = false;

    ~Loading() {
        // Destroying a thread that is still joinable would terminate the program.
        if (thread.joinable())
            thread.join();
    }
};

Loading& loading() {
    static Loading instance;
    return instance;
}

} // namespace

void start() {
    Loading& l = loading();
    const std::lock_guard lock(l.mutex);
    if (l.started)
        return;
    l.started = true;
    l.thread = std::thread([] { FcInit(); });
}

void wait() {
    Loading& l = loading();
    const std::lock_guard lock(l.mutex);
    // Joining under the lock makes a second caller wait too; the loading thread never takes this
    // lock.
    if (l.thread.joinable())
        l.thread.join();
}

} // namespace font_configuration_preload
