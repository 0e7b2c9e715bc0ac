/*
 * Replays a project file into the current screen in one forward pass over a QXmlStreamReader.
 * OpenProjectFile fetches the bytes, open_project_bytes empties the document and runs
 * readDocument, which checks the root and its version before project_walk touches the screen. The
 * walk first adds a record and then fills it, because the attributes go into whatever the add has
 * made current. Refusals gather in one read_refusals, which settles whether the project keeps its
 * path. A bad value travels up as project_read_error, while an XML error stays in the reader until
 * readDocument asks for it.
 */
#include "project/project_reader.h"

#include "model/derived_card_fields.h"
#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/bounded_file.h"
#include "platform/log_sink.h"
#include "platform/translation.h"
#include "project/attribute_breaks.h"
#include "project/project_attributes.h"
#include "project/project_file_tables.h"
#include "project/project_load_observer.h"
#include "project/project_messages.h"
#include "project/project_read_error.h"
#include "project/read_refusals.h"

#include <QXmlStreamReader>

namespace {

// Stands for a document without a root as well as for an XML error found by readDocument.
const QString broken_file_message = QStringLiteral("文件已损坏无法识别的格式");
const QString wrong_version_message = QStringLiteral("无法识别的版本");

// Panel_Type of a region kind nobody draws: skipped without a word.
constexpr int64_t silent_panel_type = 'F';

// The region kind whose letter code a Panel_Type holds, or -1.
int kindOfPanelType(int64_t code) {
    // The full 64-bit code is compared with the letter's code unit, so a negative or oversized
    // Panel_Type matches no kind instead of being cut down to one.
    for (int kind = 0; kind < region_kind_count; ++kind) {
        if (region_kind_letter(kind).unicode() == code)
            return kind;
    }
    return -1;
}

// Walks the root's children: screens, their programs, regions and media items.  Elements
// are taken by position, never by name; comments and other non-elements are passed over.
// What the model cannot hold is left out and counted in `refusals`.
class project_walk {
public:
    project_walk(QXmlStreamReader& xml, screen_struct& screen, project_load_observer* observer,
                 read_refusals& refusals)
        : m_xml(xml), m_screen(screen), m_observer(observer), m_refusals(refusals) {}

    // Every child of the root writes into the same m_screen, so a second one would overwrite the
    // first one's settings and its programs would count against the same limit.
    void readRootChildren() {
        while (m_xml.readNextStartElement()) {
            project_file::read_attributes(attributes(), project_file::screen_attributes(), m_screen,
                                          context());
            while (m_xml.readNextStartElement())
                readProgram();
        }
    }

private:
    project_attributes attributes() const { return project_attributes(m_xml.attributes()); }
    // Built anew for each call, so the colour mode is the one the card holds at that moment.
    project_file::read_context context() const {
        return {m_screen.play_list->card.colour_mode, &m_refusals};
    }
    // Dereferences current_program unchecked, so it may be called only after add_program has
    // succeeded.
    program_struct& currentProgram() const { return *m_screen.play_list->current_program; }

    void readProgram() {
        const project_attributes a = attributes();
        // A program past the screen's limit is left out with everything in it.
        if (m_screen.play_list->program_count >= m_screen.max_programs) {
            m_refusals.refuse(read_refusals::program, QStringLiteral("节目数量已满!"));
            // Moves the reader to this program's end tag. Without it the loop in readRootChildren
            // would take the program's regions for further programs.
            m_xml.skipCurrentElement();
            return;
        }
        if (!add_program(&m_screen)) {
            m_refusals.refuse(read_refusals::program, QString());
            m_xml.skipCurrentElement();
            return;
        }
        program_struct& program = currentProgram();
        project_file::read_attributes(a, project_file::program_attributes(), program, context());
        if (m_observer)
            m_observer->programAdded(program);
        // Relies on readRegion leaving the reader at the region's end tag on every normal return;
        // otherwise the children of a region would be read as regions.
        while (m_xml.readNextStartElement())
            readRegion(program);
    }

    // True leaves the new region as program.current_window, ready for its attributes. On false the
    // caller still has to skip the element, since the reader is not moved here.
    bool addRegion(program_struct& program, int64_t panelType) {
        const int kind = kindOfPanelType(panelType);
        if (kind < 0) {
            if (panelType != silent_panel_type)
                log_prompt(log_colour::blue, QStringLiteral("unknow"));
            return false;
        }
        if (program.window_count >= region_limit(&m_screen)) {
            m_refusals.refuse(
                read_refusals::region,
                translation::text(QStringLiteral("Message"), QStringLiteral("MaxmumRegion"),
                                  QStringLiteral("Number of region has reached its maxmum!"),
                                  QStringLiteral("窗口数量已满!")));
            return false;
        }
        if (!add_region(&m_screen, kind)) {
            m_refusals.refuse(read_refusals::region, QString());
            return false;
        }
        // The observer can turn a region down after it has been added. The name is copied out
        // before delete_region takes the record away, because the refusal text needs it. Without
        // an observer the region stands.
        if (m_observer && !m_observer->regionAdded(*program.current_window)) {
            const QString name = fixed_text(program.current_window->name);
            delete_region(&m_screen);
            m_refusals.refuse(read_refusals::region, project_messages::regionNotShown(name));
            return false;
        }
        return true;
    }

    // The kind is settled from Panel_Type before anything else, as it decides whether the children
    // are media items or one content element. The attributes are copied at the start because both
    // the head and the border group are read from them, the latter after the reader has moved on.
    void readRegion(program_struct& program) {
        const project_attributes a = attributes();
        if (!addRegion(program, project_file::panel_type(a))) {
            m_xml.skipCurrentElement();
            return;
        }
        window_struct& region = *program.current_window;
        const project_file::attribute_table<window_struct>& table =
            project_file::region_attributes();
        project_file::read_group(a, table[project_file::region_head_group], region, context());
        // A null table means that the kind holds no media items. A media region without children
        // is simply empty, while another kind without a child element stops the read.
        if (const auto* items = project_file::media_item_attributes(region.kind)) {
            while (m_xml.readNextStartElement())
                readMediaItem(region, *items);
        } else {
            readContentElement(region);
        }
        project_file::read_group(a, table[project_file::region_border_group], region, context());
        if (m_observer)
            m_observer->regionRead(region);
    }

    void readContentElement(window_struct& region) {
        // False means either the region's end tag or an XML error. The error is left for
        // readDocument to report as a damaged file, so only a well-formed region without content
        // throws.
        if (!m_xml.readNextStartElement()) {
            if (m_xml.hasError())
                return;
            throw project_read_error(
                project_messages::regionWithoutAttributes(fixed_text(region.name)));
        }
        if (const auto* table = project_file::kind_attributes(region.kind))
            project_file::read_attributes(attributes(), *table, region, context());
        // Only the first child counts. Its own children and any later siblings are passed over,
        // which brings the reader to the region's end tag.
        m_xml.skipCurrentElement();
        while (m_xml.readNextStartElement())
            m_xml.skipCurrentElement();
    }

    void readMediaItem(window_struct& region,
                       const project_file::attribute_table<file_item_struct>& table) {
        // The attributes are copied before the skip, which moves the reader off the start tag.
        // Skipping ahead of the checks lets each early return leave the reader at the item's end.
        const project_attributes a = attributes();
        m_xml.skipCurrentElement();
        // A refused item (the region is full, the path too long) is left out; the next one
        // is tried.
        if (region.file_count >= m_screen.max_files) {
            m_refusals.refuse(read_refusals::media_item, QStringLiteral("文件数已满!"));
            return;
        }
        const std::optional<QString> path = project_file::media_item_path(a, m_refusals);
        if (!path)
            return;
        if (!add_media_file(&m_screen, *path)) {
            m_refusals.refuse(read_refusals::media_item, QString());
            return;
        }
        // current_file is the new item only once add_media_file has succeeded; reading earlier
        // would write into another item or through a null pointer.
        project_file::read_attributes(a, table, *region.current_file, context());
        if (m_observer)
            m_observer->mediaItemRead(region);
    }

    // The walk owns none of these, so they must outlive it. Only the observer may be null, hence
    // the test before each call to it.
    QXmlStreamReader& m_xml;
    screen_struct& m_screen;
    project_load_observer* m_observer;
    read_refusals& m_refusals;
};

// Advances to the root element; false when the document has none.
bool findRoot(QXmlStreamReader& xml) {
    // atEnd() also turns true on an XML error, so damaged or empty input ends the loop and gives
    // false.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

// Parses what is left so that damage behind the last element used, such as an unclosed root, shows
// in hasError().
void readToEnd(QXmlStreamReader& xml) {
    while (!xml.atEnd())
        xml.readNext();
}

// The screen's settings as they were before a read, put back when the read fails.
struct screen_settings {
    control_card_struct card;
    int32_t max_programs;
    int32_t max_regions;

    static screen_settings of(const screen_struct& screen) {
        return {screen.play_list->card, screen.max_programs, screen.max_regions};
    }
    // Writes through screen.play_list, which must therefore still be there when the read has
    // failed.
    void restore(screen_struct& screen) const {
        screen.play_list->card = card;
        screen.max_programs = max_programs;
        screen.max_regions = max_regions;
    }
};

// Shows the message at once and also returns it, so callers need not show it again. An empty
// message makes the failure silent.
project_load_result fail(project_load_status status, const QString& message) {
    if (!message.isEmpty())
        show_message(message);
    return {status, message};
}

// A foreign root is read to its end to tell two cases apart: well-formed XML gives not_a_project
// without a message, broken XML gives unreadable. The version is checked before the walk, so a
// file of another version writes nothing into the screen.
project_load_result readDocument(QXmlStreamReader& xml, screen_struct& screen,
                                 project_load_observer* observer, read_refusals& refusals) {
    if (!findRoot(xml))
        return fail(project_load_status::unreadable, broken_file_message);
    if (xml.name() != QLatin1String("Media")) {
        readToEnd(xml);
        if (xml.hasError())
            return fail(project_load_status::unreadable, broken_file_message);
        return {project_load_status::not_a_project, QString()};
    }
    // The text must match exactly; a missing Version compares as empty and is refused as well.
    if (xml.attributes().value(QLatin1String("Version")) != QLatin1String("1.0.0"))
        return fail(project_load_status::wrong_version, wrong_version_message);
    try {
        load_screens_from_xml(xml, screen, observer, refusals);
        readToEnd(xml);
    } catch (const project_read_error& error) {
        // An XML error outranks a content error: the exception is dropped and the check below
        // reports the damaged file.
        if (!xml.hasError())
            return fail(project_load_status::bad_content, error.text());
    }
    if (xml.hasError())
        return fail(project_load_status::unreadable, broken_file_message);
    return {project_load_status::loaded, QString(), refusals.any()};
}

} // namespace

void load_screens_from_xml(QXmlStreamReader& xml, screen_struct& screen,
                           project_load_observer* observer, read_refusals& refusals) {
    project_walk(xml, screen, observer, refusals).readRootChildren();
}

// The observer hears documentCleared first, then the steps of the walk, and finished last. A
// failed read sends documentCleared a second time, so that windows drop what they had already
// taken over.
project_load_result open_project_bytes(const QByteArray& bytes, const QString& path,
                                       project_load_observer* observer) {
    ensure_media_root();
    screen_struct* screen = media_root->current_screen;
    clear_project(screen);
    if (observer)
        observer->documentCleared();

    // Taken before the first attribute is read, since the walk writes into the live screen and
    // card.
    const screen_settings before = screen_settings::of(*screen);
    // An XML parser turns a raw line break inside an attribute value into a blank, so the bytes
    // pass through keep_attribute_breaks before parsing.
    const QByteArray escaped = keep_attribute_breaks(bytes);
    QXmlStreamReader xml(escaped);
    read_refusals refusals;
    project_load_result result = readDocument(xml, *screen, observer, refusals);
    if (result.status == project_load_status::loaded) {
        derive_card_fields(screen->play_list->card);
        // A project cut down to what the model holds must never be saved over the file it
        // came from.  The user is told once, whatever was left out.
        screen->play_list->card.project_path = result.dropped ? QString() : path;
        if (result.dropped) {
            result.message = refusals.summary(path);
            log_prompt(log_colour::red, result.message);
            show_message(result.message);
        }
    } else {
        // Nothing of a failed read stays, so closing cannot save over the file.
        before.restore(*screen);
        clear_project(screen);
        if (observer)
            observer->documentCleared();
    }
    if (observer)
        observer->finished(result);
    return result;
}

// A file that cannot be read takes the same course as a failed parse: the old project is gone, and
// the observer gets documentCleared and then finished.
project_load_result OpenProjectFile(const QString& path, project_load_observer* observer) {
    const bounded_file::contents file = bounded_file::read(path, max_project_file_bytes);
    if (!file.ok()) {
        ensure_media_root();
        clear_project(media_root->current_screen);
        if (observer)
            observer->documentCleared();
        // Not the file's format: the user is told why the file could not be read.
        const project_load_result result = fail(project_load_status::unreadable, file.message());
        if (observer)
            observer->finished(result);
        return result;
    }
    return open_project_bytes(file.bytes, path, observer);
}
