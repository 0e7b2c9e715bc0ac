#pragma once

#include <functional>

// Tests answer a modal dialog in place of the user: while a runner is set for a dialog
// class, showing such a dialog modally runs it instead of the dialog's event loop.
template <typename Dialog> class ModalRunner {
public:
    using Runner = std::function<int(Dialog&)>;

    static void set(Runner runner) { slot() = std::move(runner); }
    static bool isSet() { return bool(slot()); }
    static int run(Dialog& dialog) { return slot()(dialog); }

private:
    static Runner& slot() {
        static Runner runner;
        return runner;
    }
};
