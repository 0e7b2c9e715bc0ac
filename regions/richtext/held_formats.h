#pragma once

#include <QString>
#include <QTextFormat>
#include <QVariantList>

// A hold changes how a document is laid out, never what it holds.  A paragraph, table or
// cell format that a hold changed (its heights to a page: document_bounds::holdToPage, its
// sides to the width: side_margins) carries the values the file gave, so that a file written
// from the document keeps them, as held fonts keep theirs (document_fonts): the editor shows
// the document as the sign shows it and saves it over its file as the user wrote it.
namespace held_formats {

// The values a hold changed, as the file gave them and as held (in a text of its own making:
// Qt files formats by a hash that sees of a list only its length).
constexpr int given_values = QTextFormat::UserProperty + 0x1F1;

// Marks `held`, the format `given` became by a hold, with the values the hold changed.  A
// format held twice keeps the values the file gave before the first.
void remember(QTextFormat& held, const QTextFormat& given);

// Gives back in place the values a hold changed, unless the user has set them since.
void giveBack(QTextFormat& format);

// Values a hold gave up, kept in a format's property as a text: Qt files formats by a hash
// that sees of a list only its length, so that formats told apart by what they held alone
// were compared one by one; a text is hashed whole.  Held fonts keep theirs so too.
QString encodedValues(const QVariantList& values);
// The values of such a text; `whole`, when given, says whether it read to its end.
QVariantList decodedValues(const QString& text, bool* whole = nullptr);

// The format as a file keeps it.
template <typename Format> Format saved(Format format) {
    giveBack(format);
    return format;
}

} // namespace held_formats
