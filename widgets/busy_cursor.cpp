/*
 * Pushes the wait cursor when made and pops it when destroyed, so scopes may nest.
 */
#include "widgets/busy_cursor.h"

#include <QApplication>

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}
