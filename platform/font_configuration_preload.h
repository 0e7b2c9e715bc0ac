#pragma once

#include <thread>

// Loads the system's font configuration (its files and font caches) on a thread of its own,
// so that it is ready when the first window first measures a text.  Made at the start of a
// program, before the application object, and waited for once that object stands: nothing
// else reads the configuration meanwhile, and the toolkit then finds it loaded.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

    // Returns once the configuration is loaded (at once after the first call).
    void wait();

private:
    std::thread m_loading;
};
