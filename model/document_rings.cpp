/*
 * Keeps the project being edited as nested circular lists: a screen's play list holds programs, a
 * program holds regions and a region holds media files. Each owner stores the first record, the
 * current one, its index and the count, and the ring templates change these together for all three
 * levels. Adding and deleting act on the current record, so callers select first and then edit.
 * The whole tree hangs from the global media_root, which ensure_media_root builds and
 * destroy_media_root frees. Hooks supplied from outside are told when a region's box goes away.
 */
#include "model/document_rings.h"

#include "model/controller_table.h"
#include "model/fixed_text.h"
#include "model/region_defaults.h"
#include "model/tables.h"
#include "platform/clock.h"
#include "platform/log_sink.h"
#include "platform/translation.h"

#include <algorithm>

media_edt_struct* media_root = nullptr;
// ensure_media_root tests this flag, not the pointer. create_media_root does not set it, and
// destroy_media_root clears it with the pointer.
bool media_root_created = false;

namespace {

// Either hook may be unset; releaseRegionBox tests each before calling it.
region_box_hooks g_box_hooks;

// The owner fields of one ring level.
template <typename Record> struct RingRef {
    // The members are references, so a RingRef passed by value still changes the owner's own
    // fields. It must not outlive that owner.
    Record*& first;
    Record*& current;
    int32_t& index;
    int32_t& count;
};

RingRef<program_struct> programRing(play_list_struct* list) {
    return {list->first_program, list->current_program, list->current_program_index,
            list->program_count};
}

RingRef<window_struct> regionRing(program_struct* program) {
    return {program->first_window, program->current_window, program->current_window_index,
            program->window_count};
}

RingRef<file_item_struct> fileRing(window_struct* region) {
    return {region->first_file, region->current_file, region->current_file_index,
            region->file_count};
}

// The new record goes in after the current one and becomes current. With A, B, C and B current at
// index 1, adding X gives A, B, X, C with X current at index 2. The first record is not moved, so
// after C the new record gets index 3 and its next is A.
template <typename Record> void ringInsert(RingRef<Record> ring, Record* record) {
    if (ring.count == 0 || !ring.current) {
        record->prev = record;
        record->next = record;
        ring.first = record;
        ring.current = record;
        ring.index = 0;
    } else {
        Record* c = ring.current;
        Record* n = c->next;
        // In a ring of one, c and n are the same record, and these two lines set its next and its
        // prev to the new one.
        c->next = record;
        n->prev = record;
        record->prev = c;
        record->next = n;
        ring.current = record;
        ring.index += 1;
    }
    ring.count += 1;
}

// Unlinks the current record and returns it.  The successor becomes current and the index
// follows it, so record and index never disagree: it stays where it was, or wraps to 0 when
// the last record of the ring was removed.
template <typename Record> Record* ringUnlinkCurrent(RingRef<Record> ring) {
    Record* c = ring.current;
    Record* p = c->prev;
    Record* n = c->next;
    ring.count -= 1;
    p->next = n;
    n->prev = p;
    if (ring.count == 0) {
        ring.first = nullptr;
        ring.current = nullptr;
        ring.index = -1;
        return c;
    }
    // Without this the owner would keep pointing at a record the caller is about to delete.
    if (ring.first == c)
        ring.first = n;
    ring.current = n;
    if (ring.index >= ring.count)
        ring.index = 0;
    return c;
}

template <typename Record> Record* ringAt(Record* first, int count, int index) {
    // An index equal to the count has to be refused: the ring closes on itself, so the walk would
    // return the first record again.
    if (!first || index < 0 || index >= count)
        return nullptr;
    Record* r = first;
    for (int i = 0; i < index; ++i)
        r = r->next;
    return r;
}

void freeMediaItems(window_struct* region) {
    file_item_struct* item = region->first_file;
    // The count ends the walk, because a ring has no null at its end: the last item's next is the
    // first, already deleted. Each next is read before its item goes.
    for (int i = 0; i < region->file_count && item; ++i) {
        file_item_struct* next = item->next;
        delete item;
        item = next;
    }
    region->first_file = nullptr;
    region->current_file = nullptr;
    region->file_count = 0;
    region->current_file_index = -1;
}

bool ownsMediaItems(const window_struct* region) {
    return region->kind == kind_image_text || region->kind == kind_subtitle;
}

// Reads region->box, so it has to run before the region is deleted. The box is deselected first
// and then hidden; it is not deleted here.
void releaseRegionBox(window_struct* region) {
    if (!region->box)
        return;
    if (g_box_hooks.deselect)
        g_box_hooks.deselect(region->box);
    if (g_box_hooks.hide)
        g_box_hooks.hide(region->box);
}

// Leaves the program itself alive as an empty one, with its ring fields reset to the same values
// ringUnlinkCurrent gives an emptied ring.
void freeRegions(program_struct* program) {
    window_struct* region = program->first_window;
    for (int i = 0; i < program->window_count && region; ++i) {
        window_struct* next = region->next;
        if (ownsMediaItems(region))
            freeMediaItems(region);
        releaseRegionBox(region);
        delete region;
        region = next;
    }
    program->first_window = nullptr;
    program->current_window = nullptr;
    program->window_count = 0;
    program->current_window_index = -1;
}

// The three require functions build on each other, from play list to program to region. Each asks
// the outer one first, so a refusal logs a single message about the outermost thing missing, and
// on true the pointers down to that level can be followed.
bool requirePlayList(const screen_struct* screen) {
    if (screen && screen->play_list)
        return true;
    log_prompt(log_colour::red, QStringLiteral("请先创建显示屏!"));
    return false;
}

bool requireProgram(const screen_struct* screen) {
    if (!requirePlayList(screen))
        return false;
    if (screen->play_list->program_count > 0 && screen->play_list->current_program)
        return true;
    log_prompt(log_colour::red, QStringLiteral("请先创建节目!"));
    return false;
}

bool requireRegion(const screen_struct* screen) {
    if (!requireProgram(screen))
        return false;
    const program_struct* program = screen->play_list->current_program;
    if (program->window_count > 0 && program->current_window)
        return true;
    log_prompt(log_colour::red, QStringLiteral("请先创建窗口!"));
    return false;
}

} // namespace

QString file_path_too_long(const QString& path) {
    return translation::text(QStringLiteral("Message"), QStringLiteral("FilePathTooLong"),
                             QStringLiteral("The file path is too long: %1"),
                             QStringLiteral("文件路径过长: %1"))
        .arg(path);
}

namespace {

void logNameTooLong(const QString& name) {
    log_prompt(log_colour::red,
               translation::text(QStringLiteral("Message"), QStringLiteral("NameTooLong"),
                                 QStringLiteral("The name is too long: %1"),
                                 QStringLiteral("名称过长: %1"))
                   .arg(name));
}

// Runs after the program is already in the ring, so it must leave prev and next alone.
void setProgramDefaults(program_struct* program, play_list_struct* list) {
    program->play_list = list;
    program->current_window_index = -1;
    program->window_count = 0;
    program->frame_name.clear();
    program->frame = 0;
    program->frame_mode = 1;
    program->frame_style = 0;
    program->frame_color = 0;
    program->frame_width = 0;
    program->frame_action[0] = 1;
    program->frame_speed[0] = 0;
    // Numbering starts at 1 for each counter, so the first region named from it ends in "-1".
    std::fill(std::begin(program->next_region_number), std::end(program->next_region_number), 1);
    program->play_mode = play_always;
    program->play_counts = 1;
    program->time_type = 0;

    // A program made on 29 February ends on 29 February of the next year: no correction.
    const QDate today = clock_source::now().date();
    program->start_date[0] = uint16_t(today.year());
    program->start_date[1] = uint16_t(today.month());
    program->start_date[2] = uint16_t(today.day());
    program->end_date[0] = uint16_t(today.year() + 1);
    program->end_date[1] = uint16_t(today.month());
    program->end_date[2] = uint16_t(today.day());
    program->start_time[0] = program->start_time[1] = program->start_time[2] = 0;
    program->end_time[0] = 23;
    program->end_time[1] = 59;
    program->end_time[2] = 59;
    program->week = 255;
    program->tts.enable = 0;
    program->tts.text.clear();
    program->tts.play_counts = 1;
    program->tts.restart = 0;
}

} // namespace

// Replaces both hooks together; a default-constructed value turns them off.
void set_region_box_hooks(region_box_hooks hooks) {
    g_box_hooks = std::move(hooks);
}

void ensure_media_root() {
    if (!media_root_created) {
        create_media_root();
        media_root_created = true;
    }
}

// Expects no live root, since the old pointer would be overwritten without being freed. media_root
// already points at the new tree while init_screen runs.
bool create_media_root() {
    media_root = new media_edt_struct{};
    auto* screen = new screen_struct{};
    media_root->first_screen = screen;
    media_root->current_screen = screen;
    init_screen(screen);
    return true;
}

// Allocates a new play list on each call, so it is meant for a new screen. The program and region
// limits set here hold until apply_controller_model replaces them; the file limit is not touched
// there.
int init_screen(screen_struct* screen) {
    set_fixed_text(screen->name, QStringLiteral("显示屏1"));
    screen->max_programs = 12;
    screen->max_regions = 3;
    screen->max_files = 3;
    screen->play_list = new play_list_struct{};
    init_play_list(screen->play_list);
    return 1;
}

// The model's limit comes from a file and may be larger than a program allows, so the smaller of
// the two counts.
int region_limit(const screen_struct* screen) {
    return std::min(screen->max_regions, max_regions_per_program);
}

// Numbers are not reused after a deletion: with programs 1, 2 and 3 made and 2 deleted, the next
// one is 4. clear_project starts again at 1.
bool add_program(screen_struct* screen) {
    if (!requirePlayList(screen))
        return false;
    play_list_struct* list = screen->play_list;
    if (list->program_count >= screen->max_programs) {
        log_prompt(log_colour::red, QStringLiteral("节目数量已满!"));
        return false;
    }
    const QString name =
        program_name_word() + QLatin1Char('-') + QString::number(list->next_program_number);
    auto* program = new program_struct{};
    // The name is checked before the ring or the number changes, so a refused program leaves the
    // list as it was and uses up no number.
    if (!set_fixed_text(program->name, name)) {
        delete program;
        logNameTooLong(name);
        return false;
    }
    list->next_program_number += 1;
    // Has to be read before ringInsert, which raises the count.
    const bool ringWasEmpty = list->program_count == 0;
    ringInsert(programRing(list), program);
    if (!ringWasEmpty)
        log_prompt(log_colour::blue, QStringLiteral("在当前节目后添加新节目!"));
    setProgramDefaults(program, list);
    return true;
}

bool delete_program(screen_struct* screen) {
    if (!requirePlayList(screen))
        return false;
    play_list_struct* list = screen->play_list;
    if (list->program_count == 0 || !list->current_program) {
        log_prompt(log_colour::red, QStringLiteral("无节目可删!"));
        return false;
    }
    // The regions go first, while current_program is still the program to delete; after the unlink
    // it is the successor, whose regions would be freed instead.
    freeRegions(list->current_program);
    delete ringUnlinkCurrent(programRing(list));
    return true;
}

// Empties the programs but keeps the card settings apart from the project path, so the controller
// setup carries over into the next project.
void clear_project(screen_struct* screen) {
    if (!screen || !screen->play_list)
        return;
    play_list_struct* list = screen->play_list;
    list->next_program_number = 1;
    if (list->program_count > 0) {
        // delete_program refuses a list without a current program, so one is selected first. From
        // index 0 each removal makes the next program the current one, until none is left.
        select_program(list, 0);
        for (int n = list->program_count; n > 0; --n)
            delete_program(screen);
    }
    list->card.project_path.clear();
}

bool add_region(screen_struct* screen, int kind) {
    if (!requireProgram(screen))
        return false;
    program_struct* program = screen->play_list->current_program;
    if (program->window_count >= region_limit(screen)) {
        show_message(translation::text(QStringLiteral("Message"), QStringLiteral("MaxmumRegion"),
                                       QStringLiteral("Number of region has reached its maxmum!"),
                                       QStringLiteral("窗口数量已满!")));
        return false;
    }
    // A negative counter marks a kind without numbering: its region gets an empty name and no
    // number is used.
    const int counter = region_counter_index(kind);
    QString name;
    if (counter >= 0)
        name = region_name_word(kind) + QLatin1Char('-') +
               QString::number(program->next_region_number[counter]);
    auto* region = new window_struct{};
    if (!set_fixed_text(region->name, name)) {
        delete region;
        logNameTooLong(name);
        return false;
    }
    // Raised once the name is known to fit, so a refused region does not leave a gap in the
    // numbering.
    if (counter >= 0)
        program->next_region_number[counter] += 1;
    ringInsert(regionRing(program), region);
    region->current_file_index = -1;
    region->file_count = 0;
    region->kind = kind;
    region->program = program;
    // Comes last, when the region is linked and knows its kind and program.
    apply_region_defaults(*region, kind, screen->play_list->card, *program);
    return true;
}

// While other regions remain, numbers go on: with 1 and 2 made and 1 deleted, the next of that
// kind is 3.
bool delete_region(screen_struct* screen) {
    if (!requirePlayList(screen))
        return false;
    program_struct* program = screen->play_list->current_program;
    if (!program || program->window_count == 0 || !program->current_window) {
        log_prompt(log_colour::red, QStringLiteral("无窗口可删!"));
        return false;
    }
    window_struct* region = program->current_window;
    // Box and media files are released while the region still exists; the unlink below hands back
    // just the region record.
    releaseRegionBox(region);
    if (ownsMediaItems(region))
        freeMediaItems(region);
    delete ringUnlinkCurrent(regionRing(program));
    if (program->window_count == 0) {
        // Image/text, time, subtitle and dial names start again; the other kinds go on.
        for (int i = 0; i < 4; ++i)
            program->next_region_number[i] = 1;
    }
    return true;
}

// The file goes in after the current one and becomes current, so adding several in turn keeps
// their order.
bool add_media_file(screen_struct* screen, const QString& path) {
    if (!requireRegion(screen))
        return false;
    window_struct* region = screen->play_list->current_program->current_window;
    if (region->file_count >= screen->max_files) {
        log_prompt(log_colour::red, QStringLiteral("文件数已满!"));
        return false;
    }
    auto* item = new file_item_struct{};
    // The path must fit the record's fixed-size text. When it does not, the item is deleted before
    // the ring has seen it.
    if (!set_ansi_text(item->file_name, path)) {
        delete item;
        log_prompt(log_colour::red, file_path_too_long(path));
        return false;
    }
    ringInsert(fileRing(region), item);
    item->in_action = 0;
    item->align = 1;
    item->in_speed = 1;
    item->rotate = 0;
    item->stay = 5;
    item->enter_stay = 0;
    item->v_align = 0;
    return true;
}

bool delete_media_file(screen_struct* screen) {
    if (!requireRegion(screen))
        return false;
    window_struct* region = screen->play_list->current_program->current_window;
    if (region->file_count == 0 || !region->current_file) {
        log_prompt(log_colour::red, QStringLiteral("无文件可删!"));
        return false;
    }
    delete ringUnlinkCurrent(fileRing(region));
    return true;
}

// This and the two lookups after it return null for a null owner or an index out of range, and do
// not change the selection.
program_struct* program_at(const play_list_struct* list, int index) {
    return list ? ringAt(list->first_program, list->program_count, index) : nullptr;
}

window_struct* region_at(const program_struct* program, int index) {
    return program ? ringAt(program->first_window, program->window_count, index) : nullptr;
}

file_item_struct* media_item_at(const window_struct* region, int index) {
    return region ? ringAt(region->first_file, region->file_count, index) : nullptr;
}

// Record and index are set together, as ringInsert and ringUnlinkCurrent rely on them agreeing. A
// bad index returns false and keeps the old selection; the region and media versions work alike.
bool select_program(play_list_struct* list, int index) {
    program_struct* program = program_at(list, index);
    if (!program)
        return false;
    list->current_program = program;
    list->current_program_index = index;
    return true;
}

bool select_region(program_struct* program, int index) {
    window_struct* region = region_at(program, index);
    if (!region)
        return false;
    program->current_window = region;
    program->current_window_index = index;
    return true;
}

bool select_media_item(window_struct* region, int index) {
    file_item_struct* item = media_item_at(region, index);
    if (!item)
        return false;
    region->current_file = item;
    region->current_file_index = index;
    return true;
}

// The current_ functions form a chain from here down to the media item, each asking the one before
// it. A null at one level therefore comes out as null at the levels below, and callers need a
// single check.
screen_struct* current_screen() {
    return media_root ? media_root->current_screen : nullptr;
}

play_list_struct* current_play_list() {
    screen_struct* screen = current_screen();
    return screen ? screen->play_list : nullptr;
}

control_card_struct* current_card() {
    play_list_struct* list = current_play_list();
    return list ? &list->card : nullptr;
}

program_struct* current_program() {
    play_list_struct* list = current_play_list();
    return list && list->program_count > 0 ? list->current_program : nullptr;
}

window_struct* current_region() {
    program_struct* program = current_program();
    return program && program->window_count > 0 ? program->current_window : nullptr;
}

file_item_struct* current_media_item() {
    window_struct* region = current_region();
    return region && region->file_count > 0 ? region->current_file : nullptr;
}

// Frees from the inside out: regions with their files, programs, play list, screen, root. Region
// boxes still go through the hooks, so these must be callable, or unset, at this point.
void destroy_media_root() {
    if (!media_root)
        return;
    screen_struct* screen = media_root->first_screen;
    if (screen && screen->play_list) {
        play_list_struct* list = screen->play_list;
        // ringUnlinkCurrent keeps a current program while the count is above 0, so the loop has
        // one to free each time.
        while (list->program_count > 0) {
            freeRegions(list->current_program);
            delete ringUnlinkCurrent(programRing(list));
        }
        delete list;
    }
    delete screen;
    delete media_root;
    media_root = nullptr;
    // Lets ensure_media_root build a new tree later.
    media_root_created = false;
}
