#pragma once

class QWidget;

// Start-up timing aid: when the environment holds LED_REPORT_FIRST_SHOWN, the line
// "first shown" goes to standard output once `window` has been painted for the first time
// (the whole window, children included), and the event loop is left without the closing
// steps.  Without the variable nothing happens.
void report_first_shown(QWidget* window);
