/*
 * Empties the play list in place, one program at a time, and does nothing when there is none.
 */
#include "project/new_project.h"

#include "model/document_rings.h"

void clear_project(screen_struct* screen) {
    if (!screen || !screen->play_list)
        return;
    play_list_struct* list = screen->play_list;
    list->next_program_number = 1;
    if (list->program_count > 0) {
        select_program(list, 0);
        // The count is copied first, so the number of calls doesn't depend on what
        // delete_program() does to program_count.
        for (int n = list->program_count; n > 0; --n)
            delete_program(screen);
    }
    list->card.project_path.clear();
}
