/*
 * Treats a null source and one without formats alike.
 */
#include "widgets/pasted_data.h"

#include <QMimeData>

bool nothing_to_paste(const QMimeData* source) {
    return !source || source->formats().isEmpty();
}
