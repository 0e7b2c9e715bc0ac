#pragma once

// What the program's and the regions' border editors do alike, each on its own record and
// controls: which of the pattern and colour lists a colour kind offers, and building a
// record's pattern rows from the chosen picture.

#include "model/border_patterns.h"
#include "model/tables.h"

#include <cstdint>

class QComboBox;
class QRadioButton;

// The controls of one border editor that the colour kind decides about.
struct BorderChoice {
    QRadioButton* dualRadio;
    QComboBox* singleList;
    QComboBox* dualList;
    QComboBox* colourList;

    // Dual colour offers its pattern list only; the other kinds the single-colour pattern
    // and colour lists.  A single-colour screen offers no dual colour at all.
    void updateColourChoice(int mode, int colourMode) const;
    // The pattern list of `mode`, its first item chosen when it has no choice.
    QComboBox* patternList(int mode) const;
    void selectFirstPatternIfNone(int mode) const;

    // Makes `mode` the record's colour kind and offers its controls.
    template <typename Record> void chooseKind(Record& record, int mode, int colourMode) const {
        record.frame_mode = uint8_t(mode);
        updateColourChoice(mode, colourMode);
        selectFirstPatternIfNone(mode);
    }

    // Fills the record's pattern rows from the mode's chosen picture (in the record's colour
    // for single colour); false when the list has no choice.
    template <typename Record> bool buildPattern(Record& record, int mode, int colourMode) const {
        const int item = chosenPattern(mode);
        if (item < 0)
            return false;
        record.frame_mode = uint8_t(mode);
        record.frame_style = uint8_t(item);
        record.frame_width = uint8_t(
            mode == border_dual
                ? build_dual_border_pattern(record.frame_pattern, item)
                : build_single_border_pattern(record.frame_pattern, item,
                                              palette_colour(colourMode, record.frame_color)));
        return true;
    }

private:
    int chosenPattern(int mode) const;
};
