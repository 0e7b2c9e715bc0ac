#include "platform/left_control_key.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// The right Control key's keysym; the left one (0xffe3) and keys without a native code
// (platforms that do not tell) count as the left key.
constexpr quint32 keysym_control_right = 0xffe4;

LeftControlKey* g_tracker = nullptr;

} // namespace

void LeftControlKey::install() {
    if (g_tracker || !QCoreApplication::instance())
        return;
    g_tracker = new LeftControlKey;
    g_tracker->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(g_tracker);
}

bool LeftControlKey::isDown() {
    if (g_tracker)
        return g_tracker->m_down;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool LeftControlKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control && !key->isAutoRepeat()) {
            if (key->nativeVirtualKey() != keysym_control_right)
                m_down = event->type() == QEvent::KeyPress;
        }
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        // A release while another application has the keyboard never reaches us.
        m_down = false;
    }
    return QObject::eventFilter(watched, event);
}
