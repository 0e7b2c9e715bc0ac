#pragma once

class QWidget;

// Start-up timing aid: when the environment holds LED_REPORT_FIRST_SHOWN, the line
// "first shown" goes to standard output once `window` has been painted for the first time
// (the whole window, children included); then the window is closed as a user closes it, so
// that its closing steps run and leave what a benchmark can check.  Without the variable
// nothing happens.
void report_first_shown(QWidget* window);
