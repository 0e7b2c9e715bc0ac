#pragma once

// A window holds its loading flag at the loading mark while code fills its controls; its
// change handlers then write nothing back.  A guard sets the flag for the length of a
// scope and gives it back its previous value however the scope is left, so that a fill
// nested in another fill leaves the outer one marked.

constexpr int loading_mark = 85;

class LoadingGuard {
public:
    // Sets `flag` to `value` (the loading mark unless a one-shot guard of its own kind, such
    // as a Tag of 1, is wanted) until the guard goes.
    explicit LoadingGuard(int& flag, int value = loading_mark) : FFlag(flag), FPrevious(flag) {
        flag = value;
    }
    ~LoadingGuard() { FFlag = FPrevious; }

    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    int& FFlag;
    int FPrevious;
};
