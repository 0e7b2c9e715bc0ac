/*
 * Strict comparisons keep content inside: 8 rows need at least 17 × 17.
 */
#include "model/border_rows.h"

bool border_fits(int width, int height, int rows) {
    return rows > 0 && rows <= max_border_rows && width > 2 * rows && height > 2 * rows;
}
