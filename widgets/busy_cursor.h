#pragma once

// The busy cursor over every window of the application for the scope's lifetime, so that a
// file that takes seconds to read shows it is being worked on.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
