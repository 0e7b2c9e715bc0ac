#pragma once

#include <QObject>

// Whether the left Control key is held.  An application event filter follows the key by
// its native key (the X11 keysym of the left Control key); where the platform does not
// tell left from right, either Control key counts.
class LeftControlKey : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application (once).
    static void install();
    static bool isDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_down = false;
};
