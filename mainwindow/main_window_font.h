#pragma once

#include <QFont>

// The main window's font (Tahoma, 8 points).  The windows docked into the main window show
// in it; they take it when they are made, so docking them changes no control's font.
QFont main_window_font();
