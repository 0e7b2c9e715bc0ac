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

    // Shows the dialog modally: its own event loop, or the runner after the dialog's
    // FormShow() as showing it would run.
    static int show(Dialog& dialog) {
        if (!isSet())
            return dialog.exec();
        dialog.FormShow();
        return run(dialog);
    }

private:
    static Runner& slot() {
        static Runner runner;
        return runner;
    }
};
