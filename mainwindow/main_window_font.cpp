/*
 * Builds the font anew at each call and keeps no state.
 */
#include "mainwindow/main_window_font.h"

QFont main_window_font() {
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    return tahoma;
}
