#pragma once

// A window made at start-up whose controls are made only the first time it shows or is asked
// for something that needs them: until then nobody sees them, and making them is slow.  The
// window makes its controls in buildControls(); tests reach them after ensureBuilt().
template <typename Window> class BuiltOnFirstUse : public Window {
public:
    using Window::Window;

    void ensureBuilt() {
        if (FBuilt)
            return;
        FBuilt = true;
        buildControls();
    }

    void setVisible(bool visible) override {
        if (visible)
            ensureBuilt();
        Window::setVisible(visible);
    }

    bool controlsBuilt() const { return FBuilt; }

protected:
    virtual void buildControls() = 0;

private:
    bool FBuilt = false;
};
