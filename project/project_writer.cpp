/*
 * Builds the whole project as XML in memory and only then puts it on disk. SaveProjectXml takes
 * the current screen, project_xml descends from it through programs to regions, and writerForKind
 * picks the function for a region's children, which ends in writeMediaItems or writeKindElement.
 * The attributes come from the same project_file tables that the reader uses, so a change to a
 * table affects both directions.
 */
#include "project/project_writer.h"

#include "platform/local_time_text.h"

#include "model/document_rings.h"
#include "platform/clock.h"
#include "project/project_file_tables.h"
#include "project/project_messages.h"
#include "project/system_description.h"

#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// Table and record share the type Record, so writing a media item with a region's table does not
// compile.
template <typename Record>
void writeElement(QXmlStreamWriter& xml, const QString& name,
                  const project_file::attribute_table<Record>& table, const Record& record) {
    xml.writeStartElement(name);
    project_file::write_attributes(xml, table, record);
    xml.writeEndElement();
}

// The kind's one Attribute element.
void writeKindElement(const window_struct& region, QXmlStreamWriter& xml) {
    if (const auto* table = project_file::kind_attributes(region.kind))
        writeElement(xml, QStringLiteral("Attribute"), *table, region);
}

// The File elements of the region's media items, in ring order.
void writeMediaItems(const window_struct& region, QXmlStreamWriter& xml) {
    // The table is null for a kind without media items, and then nothing is written. The count
    // ends the loop, since the links of a ring lead back to its start; the null test covers a
    // region without a first item.
    const auto* table = project_file::media_item_attributes(region.kind);
    const file_item_struct* item = region.first_file;
    for (int i = 0; table && i < region.file_count && item; ++i, item = item->next)
        writeElement(xml, QStringLiteral("File"), *table, *item);
}

using kind_writer = void (*)(const window_struct&, QXmlStreamWriter&);

// The array is indexed by region kind, so its order must follow the kind numbers. A kind outside 0
// to region_kind_count - 1 gives null, and writeRegion then writes a Panel without children.
kind_writer writerForKind(int kind) {
    static const kind_writer writers[region_kind_count] = {
        write_image_text_xml,     write_time_xml,           write_subtitle_xml,
        write_dial_xml,           write_timer_xml,          write_sensor_xml,
        write_dynamic_font_xml,   write_multi_function_xml, write_festival_xml,
        write_dynamic_drawing_xml};
    return kind >= 0 && kind < region_kind_count ? writers[kind] : nullptr;
}

void writeRegion(QXmlStreamWriter& xml, const window_struct& region) {
    xml.writeStartElement(QStringLiteral("Panel"));
    // Attributes precede children in XML, so the border follows the type here and the
    // kind's children come after it.
    project_file::write_attributes(xml, project_file::region_attributes(), region);
    if (kind_writer writer = writerForKind(region.kind))
        writer(region, xml);
    xml.writeEndElement();
}

void writeProgram(QXmlStreamWriter& xml, const program_struct& program) {
    xml.writeStartElement(QStringLiteral("Program"));
    project_file::write_attributes(xml, project_file::program_attributes(), program);
    const window_struct* region = program.first_window;
    for (int i = 0; i < program.window_count && region; ++i, region = region->next)
        writeRegion(xml, *region);
    xml.writeEndElement();
}

// XML forbids "--" inside a comment and a "-" at its end; the writer does not check.
QString commentSafe(QString comment) {
    // Each pair of hyphens loses its second one to a blank, and a blank is added after a final
    // hyphen: "a---" becomes "a- -" and then "a- - ".
    while (comment.contains(QLatin1String("--")))
        comment.replace(QLatin1String("--"), QLatin1String("- "));
    if (comment.endsWith(QLatin1Char('-')))
        comment += QLatin1Char(' ');
    return comment;
}

} // namespace

// This and the functions below share the kind_writer signature so that the array in writerForKind
// can hold them.
void write_image_text_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeMediaItems(region, xml);
}

void write_subtitle_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeMediaItems(region, xml);
}

void write_time_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

void write_dial_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

void write_timer_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

void write_sensor_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

void write_multi_function_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

void write_dynamic_font_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

void write_festival_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

void write_dynamic_drawing_xml(const window_struct& region, QXmlStreamWriter& xml) {
    writeKindElement(region, xml);
}

// Any suffix counts as an extension: "show" becomes "show.led", while "show.txt" and "plan.v2"
// stay as typed. An empty name stays empty instead of turning into ".led".
QString project_file_name(const QString& chosen) {
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".led");
}

QString project_comment_text(const QDateTime& now) {
    return system_description_text() + short_date_long_time_text(now);
}

QByteArray project_xml(const screen_struct& screen, const QString& projectPath,
                       const QString& comment) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeComment(commentSafe(comment));
    xml.writeStartElement(QStringLiteral("Media"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0.0"));
    xml.writeStartElement(QStringLiteral("Screen"));
    // The path is handed over separately because the card still holds the old one; SaveProjectXml
    // changes it only after the file is written.
    project_file::write_attributes(xml, project_file::screen_attributes(), screen,
                                   project_file::write_context{projectPath});
    const play_list_struct* list = screen.play_list;
    const program_struct* program = list->first_program;
    for (int i = 0; i < list->program_count && program; ++i, program = program->next)
        writeProgram(xml, *program);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // Half-written bytes are dropped on an error. A good result holds at least the declaration and
    // the root, so empty can only mean failure.
    return xml.hasError() ? QByteArray() : bytes;
}

project_save_result SaveProjectXml(const QString& path) {
    ensure_media_root();
    screen_struct* screen = media_root->current_screen;
    const QByteArray bytes = project_xml(*screen, path, project_comment_text(clock_source::now()));
    if (bytes.isEmpty())
        return {false, project_messages::unwritableCharacters()};
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and commit() moves it over the target. A failed open
    // or a short write returns before commit(), and the destructor then discards the temporary
    // file, leaving the old project in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, file.errorString()};
    // Set last, so a failed save keeps the earlier path.
    screen->play_list->card.project_path = path;
    return {true, QString()};
}
