// A text file as the application takes it in: opened as an image/text item's ".txt"
// document, loaded as a subtitle, and inserted into the rich-text editor in each encoding
// its open command offers.  Whatever the bytes, the encoding is found without a fault, the
// text holds no NUL, a text file is always taken, and what is taken lays out and draws.
#include "regions/richtext/document_editing.h"
#include "regions/richtext/plain_text_file.h"
#include "regions/richtext/rich_text_file.h"

#include "fuzz_application.h"
#include "fuzz_files.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using document_editing::InsertKind;

// The document with the file inserted; laid out and drawn when `choice` says so (the text
// of every encoding is drawn alike, so one is enough).
void insert_as(const QString& path, InsertKind kind, std::optional<size_t> choice) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("前"));
    if (!document_editing::insertFile(cursor, path, kind).inserted)
        __builtin_trap(); // every text file can be inserted
    if (document.toPlainText().contains(QChar(0)))
        __builtin_trap();
    if (choice)
        lay_out_and_draw(document, *choice);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (auto encoding : {plain_text_file::Encoding::autodetect, plain_text_file::Encoding::ansi,
                          plain_text_file::Encoding::utf16, plain_text_file::Encoding::oem}) {
        if (plain_text_file::decode(bytes, encoding).contains(QChar(0)))
            __builtin_trap();
    }

    const QString path = fuzz_files::write(fuzz_files::fresh_folder(), "item.txt", bytes);
    QTextDocument item;
    if (rich_text_file::load(path, item) != rich_text_file::LoadResult::loaded)
        __builtin_trap();
    lay_out_and_draw(item, size);

    QTextDocument subtitle;
    const bool loaded = SubtitleText::load(path, subtitle);
    // Text that is no RTF is shorter than a subtitle may be here, so it is always taken.
    if (!loaded && !bytes.startsWith("{\\rtf"))
        __builtin_trap();
    if (loaded) {
        const SubtitleText text(subtitle);
        text.measureTextRun(-1);
        for (auto reader = text.reader(); !reader.atEnd() && reader.index() < 64; reader.next())
            reader.width();
    }

    insert_as(path, InsertKind::text_utf16, size);
    for (InsertKind kind :
         {InsertKind::text_autodetect, InsertKind::text_ansi, InsertKind::text_oem})
        insert_as(path, kind, std::nullopt);
    return 0;
}
