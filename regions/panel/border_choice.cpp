/*
 * Keeps a border editor's lists in step with the colour kind; patternList alone decides which
 * pattern list is preselected and read.
 */
#include "regions/panel/border_choice.h"

#include "model/records.h"

#include <QComboBox>
#include <QRadioButton>

void BorderChoice::updateColourChoice(int mode, int colourMode) const {
    const bool dual = mode == border_dual;
    dualList->setEnabled(dual);
    singleList->setEnabled(!dual);
    colourList->setEnabled(!dual);
    if (colourMode == colour_single)
        dualRadio->setEnabled(false);
}

QComboBox* BorderChoice::patternList(int mode) const {
    return mode == border_dual ? dualList : singleList;
}

// An empty list stays at index -1, and buildPattern then returns false.
void BorderChoice::selectFirstPatternIfNone(int mode) const {
    QComboBox* list = patternList(mode);
    if (list->currentIndex() < 0)
        list->setCurrentIndex(0);
}

int BorderChoice::chosenPattern(int mode) const {
    return patternList(mode)->currentIndex();
}
