#include "regions/richtext/document_editing.h"

#include "model/tables.h"
#include "platform/bounded_file.h"
#include "platform/colour.h"
#include "platform/file_extension.h"

#include "regions/richtext/combining_marks.h"
#include "regions/richtext/document_fonts.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/layout_extent.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rvt_format.h"

#include <QHash>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QTextTable>

#include <functional>

namespace document_editing {

namespace {

// The rule's colour rides on a brush that fills nothing: the layout draws a rule in the
// colour of its block's background brush.
constexpr Qt::BrushStyle rule_colour_only = Qt::NoBrush;

QString freePictureName(const QTextDocument& document) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("picture%1").arg(n);
        if (document_pictures::image(document, name).isNull())
            return name;
    }
}

plain_text_file::Encoding encodingOf(InsertKind kind) {
    switch (kind) {
    case InsertKind::text_ansi:
        return plain_text_file::Encoding::ansi;
    case InsertKind::text_utf16:
        return plain_text_file::Encoding::utf16;
    case InsertKind::text_oem:
        return plain_text_file::Encoding::oem;
    default:
        return plain_text_file::Encoding::autodetect;
    }
}

} // namespace

namespace {

// The document a paste or a file brings, made as the document at `cursor` makes its own, so
// that it measures as it will be laid out there.
void takeSettingsOf(const QTextDocument& target, QTextDocument& incoming) {
    incoming.setDocumentMargin(target.documentMargin());
    incoming.setDefaultFont(target.defaultFont());
    incoming.setDefaultTextOption(target.defaultTextOption());
    incoming.setIndentWidth(target.indentWidth());
    incoming.setUseDesignMetrics(target.useDesignMetrics());
    incoming.setUndoRedoEnabled(false);
}

// The width of the lines the text at `cursor` goes into: 0 in a table cell, whose width the
// layout knows.
qreal lineWidthAt(const QTextCursor& cursor, QSizeF page) {
    return cursor.currentTable() ? 0 : page.width() - 2 * cursor.document()->documentMargin();
}

// The height the document a paste or a file goes into already takes, at most.
qreal heightOf(const QTextDocument& target, QSizeF page) {
    return layout_extent::upperBound(target, page.width() - 2 * target.documentMargin());
}

// Whether `text`, inserted as plain text at `cursor`, could reach past what the layout counts
// with the document it goes into: known from its characters, before a document of it is made.
bool plainTextTooTall(QStringView text, const QTextCursor& cursor, QSizeF page, qreal taken) {
    return taken + layout_extent::plainTextUpperBound(text, cursor.charFormat(),
                                                      cursor.blockFormat(), *cursor.document(),
                                                      lineWidthAt(cursor, page)) >
           layout_extent::max_height;
}

// `text` as the plain text a paste or a text file inserts at `cursor`: in its formats.
void fillWithPlainText(QTextDocument& incoming, const QTextCursor& cursor, const QString& text) {
    QTextCursor in(&incoming);
    in.setBlockFormat(cursor.blockFormat());
    in.setBlockCharFormat(cursor.charFormat());
    in.insertText(text, cursor.charFormat());
}

// Holds `incoming` for the document at `cursor` (document_holds, `read` saying what reading
// it left out), and inserts it at the cursor unless the two together are too tall.
// `beforeInsert` runs on it once it is held.
Inserted insertHeld(QTextCursor& cursor, QTextDocument& incoming, QSizeF page, qreal taken,
                    const document_holds::Read& read,
                    const std::function<void(QTextDocument&)>& beforeInsert = {}) {
    takeSettingsOf(*cursor.document(), incoming);
    Inserted result;
    result.held = document_holds::hold(incoming, {.page = page, .heightTaken = taken}, read);
    if (result.held.tooTall)
        return result;
    if (beforeInsert)
        beforeInsert(incoming);
    QTextDocument& target = *cursor.document();
    cursor.beginEditBlock();
    cursor.insertFragment(QTextDocumentFragment(&incoming));
    // What the document had and what came in count together against the bound on fonts.
    result.held.fontsHeld = document_fonts::hold(target, page.height()) || result.held.fontsHeld;
    cursor.endEditBlock();
    result.inserted = true;
    return result;
}

// Pictures take names free in the target.  The pieces that show them are gathered first and
// renamed after, each by the name it came with: a renamed piece may merge with its neighbour
// while the walk still stands on it, and a picture's new name may be one that a picture not
// yet renamed still has.
void renamePictures(QTextDocument& inserted, QTextDocument& target) {
    QHash<QString, QString> newNames;
    for (const DocumentPicture& picture : document_pictures::collect(inserted)) {
        const QString name = freePictureName(target);
        document_pictures::add(target, {name, picture.image});
        newNames.insert(picture.name, name);
    }
    struct Renamed {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Renamed> renamed;
    for (QTextBlock block = inserted.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const auto name = newNames.constFind(format.name());
            if (!format.isValid() || name == newNames.cend())
                continue;
            format.setName(name.value());
            renamed.append({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor rename(&inserted);
    for (const Renamed& piece : std::as_const(renamed)) {
        rename.setPosition(piece.position);
        rename.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        rename.setCharFormat(piece.format);
    }
}

} // namespace

Inserted insertFile(QTextCursor& cursor, const QString& path, InsertKind kind, QSizeF page) {
    const bounded_file::contents file = bounded_file::read(path, rich_text_file::max_file_bytes);
    if (!file.ok())
        return {};
    QTextDocument& target = *cursor.document();
    const qreal taken = heightOf(target, page);
    const QByteArray& bytes = file.bytes;
    QTextDocument incoming;
    document_holds::Read read;
    if (kind != InsertKind::rvt && kind != InsertKind::rtf) {
        QString text = plain_text_file::decode(bytes, encodingOf(kind));
        read.marksDropped = combining_marks::hold(text);
        if (plainTextTooTall(text, cursor, page, taken)) {
            Inserted refused;
            refused.held.read = read;
            refused.held.tooTall = true;
            return refused;
        }
        fillWithPlainText(incoming, cursor, text);
        return insertHeld(cursor, incoming, page, taken, read);
    }
    if (kind == InsertKind::rvt) {
        if (!rvt_format::read(bytes, incoming, read.tablesCut, read.familiesCut))
            return {};
    } else {
        RtfReader reader;
        if (!reader.read(bytes, incoming))
            return {};
        read.tablesCut = reader.tablesCut();
        read.familiesCut = reader.fontsCut();
    }
    read.marksDropped = combining_marks::hold(incoming);
    return insertHeld(cursor, incoming, page, taken, read,
                      [&target](QTextDocument& held) { renamePictures(held, target); });
}

Inserted paste(QTextCursor& cursor, const QMimeData& source, bool richText, QSizeF page) {
    static const QString ownCopy = QStringLiteral("application/x-qrichtext");
    const bool own = richText && source.hasFormat(ownCopy);
    const bool rich = own || (richText && source.hasHtml());
    // What the paste shows as text: its length and its lines are measured before anything is
    // made of it.  Markup is measured by the text that comes with it, where there is one.
    const QString html = own ? QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                                   QString::fromUtf8(source.data(ownCopy))
                         : rich ? source.html()
                                : QString();
    QString text = !rich || source.hasText() ? source.text() : html;
    Inserted result;
    if (text.size() > document_holds::max_pasted_characters) {
        result.held.tooLong = true;
        return result;
    }
    QTextDocument& target = *cursor.document();
    const qreal taken = heightOf(target, page);
    if (plainTextTooTall(text, cursor, page, taken)) {
        result.held.tooTall = true;
        return result;
    }
    QTextDocument incoming;
    takeSettingsOf(target, incoming);
    document_holds::Read read;
    if (rich) {
        QTextCursor(&incoming).insertFragment(QTextDocumentFragment::fromHtml(html, &target));
        read.marksDropped = combining_marks::hold(incoming);
    } else {
        read.marksDropped = combining_marks::hold(text);
        fillWithPlainText(incoming, cursor, text);
    }
    return insertHeld(cursor, incoming, page, taken, read);
}

void insertPicture(QTextCursor& cursor, const QImage& picture) {
    QTextDocument* document = cursor.document();
    const QString name = freePictureName(*document);
    document_pictures::add(*document, {name, picture});
    QTextImageFormat format;
    format.setName(name);
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    cursor.insertImage(format);
}

QImage pastedPicture(const QMimeData& source) {
    // The editor's own copies carry their pictures as resources of the document.
    if (!source.hasImage() || source.hasFormat(QStringLiteral("application/x-qrichtext")))
        return QImage();
    if (source.hasHtml()) {
        QString words = QTextDocumentFragment::fromHtml(source.html()).toPlainText();
        words.remove(QChar::ObjectReplacementCharacter);
        if (!words.trimmed().isEmpty())
            return QImage();
    }
    return qvariant_cast<QImage>(source.imageData());
}

void insertSeparator(QTextCursor& cursor) {
    cursor.beginEditBlock();
    if (cursor.block().length() > 1 || cursor.hasSelection())
        cursor.insertBlock();
    QTextBlockFormat rule = cursor.blockFormat();
    // The layout has no colour of its own for a rule: it takes the default text colour.
    makeSeparator(rule, QColor(255, 0, 0));
    cursor.setBlockFormat(rule);
    QTextBlockFormat after = rule;
    after.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    after.clearBackground();
    cursor.insertBlock(after);
    cursor.endEditBlock();
}

bool isSeparator(const QTextBlock& block) {
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

void setSeparatorColour(QTextCursor& cursor, const QColor& colour) {
    if (!isSeparator(cursor.block()))
        return;
    QTextBlockFormat rule = cursor.blockFormat();
    rule.setBackground(QBrush(colour, rule_colour_only));
    cursor.setBlockFormat(rule);
}

void makeSeparator(QTextBlockFormat& format, const QColor& colour) {
    format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                       QTextLength(QTextLength::PercentageLength, 100));
    if (colour.isValid())
        format.setBackground(QBrush(colour, rule_colour_only));
}

QColor separatorColour(const QTextBlockFormat& format) {
    if (!format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) ||
        !format.hasProperty(QTextFormat::BackgroundBrush))
        return QColor();
    return format.background().color();
}

QString rvtFileName(const QString& chosen) {
    return file_extension::is(chosen, u".rvt") ? chosen : chosen + QLatin1String(".rvt");
}

int paletteIndexOf(const QColor& colour, int itemCount) {
    const int mode = itemCount == 1 ? 0 : itemCount == 3 ? 1 : itemCount == 7 ? 2 : -1;
    if (mode < 0)
        return -1;
    for (int i = 0; i < itemCount; ++i)
        if (colour::toQColor(quint32(palette_colour(mode, i))).rgb() == colour.rgb())
            return i;
    return 0;
}

QString lineSpacingText(int percent) {
    return QStringLiteral("%1.%2").arg(percent / 100).arg(percent / 10 % 10);
}

} // namespace document_editing
