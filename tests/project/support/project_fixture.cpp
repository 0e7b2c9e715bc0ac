/*
 * Gives each test a fresh document under a fixed clock, and turns load callbacks into a list of
 * strings. The accessors all start from the global media_root, so they work only between SetUp and
 * TearDown. The recorder appends in call order, which lets a test compare a whole sequence.
 */
#include "project_fixture.h"

#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "platform/clock.h"

#include <algorithm>

namespace {} // namespace

// The old root goes first so nothing carries over, the clock is fixed before the new root is made,
// and the log is cleared last to drop messages from the setup itself.
void ProjectFixture::SetUp() {
    destroy_media_root();
    clock_source::setOverride([] { return QDateTime(QDate(2014, 9, 25), QTime(10, 0)); });
    ensure_media_root();
    log.clear();
}

void ProjectFixture::TearDown() {
    destroy_media_root();
    clock_source::setOverride({});
}

screen_struct& ProjectFixture::screen() const {
    return *media_root->current_screen;
}
play_list_struct& ProjectFixture::list() const {
    return *screen().play_list;
}
control_card_struct& ProjectFixture::card() const {
    return list().card;
}
program_struct& ProjectFixture::program(int index) const {
    return *program_at(&list(), index);
}
window_struct& ProjectFixture::region(int p, int index) const {
    return *region_at(&program(p), index);
}

// Cuts the first comment only: "a<!--b-->c" has start 1 and end 6, so left(1) and mid(9) give
// "ac". Without a complete comment the input is returned unchanged.
QByteArray ProjectFixture::withoutComment(const QByteArray& xml) {
    const qsizetype start = xml.indexOf("<!--");
    const qsizetype end = xml.indexOf("-->");
    if (start < 0 || end < start)
        return xml;
    return xml.left(start) + xml.mid(end + 3);
}

QByteArray ProjectFixture::wrap(const QByteArray& screenAttributes, const QByteArray& programs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Media Version=\"1.0.0\"><Screen " +
           screenAttributes + ">" + programs + "</Screen></Media>\n";
}

void RecordingObserver::documentCleared() {
    calls << QStringLiteral("cleared");
}

void RecordingObserver::programAdded(program_struct& program) {
    calls << QStringLiteral("program:") + fixed_text(program.name);
}

// The call is recorded before the answer, so a refused region is listed too.
bool RecordingObserver::regionAdded(window_struct& region) {
    calls << QStringLiteral("region:") + fixed_text(region.name);
    return acceptRegions;
}

void RecordingObserver::mediaItemRead(window_struct& region) {
    calls << QStringLiteral("item:%1").arg(region.file_count);
}

void RecordingObserver::regionRead(window_struct& region) {
    calls << QStringLiteral("read:%1:%2").arg(fixed_text(region.name)).arg(region.frame_width);
}

void RecordingObserver::finished(const project_load_result& result) {
    calls << QStringLiteral("finished:%1").arg(int(result.status));
}
