#include "regions/richtext/document_editing.h"

#include "model/tables.h"
#include "platform/bounded_file.h"
#include "platform/colour.h"
#include "platform/file_extension.h"

#include "regions/richtext/combining_marks.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rtf_reader.h"
#include "regions/richtext/rvt_format.h"

#include <QHash>
#include <QMimeData>
#include <QSet>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

namespace document_editing {

namespace {

// The rule's colour rides on a brush that fills nothing: the layout draws a rule in the
// colour of its block's background brush.
constexpr Qt::BrushStyle rule_colour_only = Qt::NoBrush;

// A name that neither a picture of the document nor a fragment showing nothing has; the
// name becomes `taken`.
QString freePictureName(const QTextDocument& document, QSet<QString>& taken) {
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("picture%1").arg(n);
        if (!taken.contains(name) && document_pictures::image(document, name).isNull()) {
            taken.insert(name);
            return name;
        }
    }
}

QSet<QString> namesShowingNothing(const QTextDocument& document) {
    const QStringList names = document_pictures::notCarried(document, 0, document.characterCount());
    return QSet<QString>(names.cbegin(), names.cend());
}

bool readDocument(const QByteArray& bytes, InsertKind kind, QTextDocument& document,
                  document_pictures::LeftOut& pictures) {
    if (kind == InsertKind::rvt) {
        bool tablesCut = false;
        bool fontsCut = false;
        return rvt_format::read(bytes, document, tablesCut, fontsCut, pictures);
    }
    RtfReader reader;
    const bool read = reader.read(bytes, document);
    pictures = reader.picturesLeftOut();
    return read;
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

bool insertFile(QTextCursor& cursor, const QString& path, InsertKind kind, QString* refusal) {
    if (refusal)
        refusal->clear();
    const auto marksDropped = [&](bool dropped) {
        if (dropped && refusal)
            *refusal = combining_marks::refusal(path);
    };
    const bounded_file::contents file = bounded_file::read(path, rich_text_file::max_file_bytes);
    if (!file.ok())
        return false;
    const QByteArray& bytes = file.bytes;
    if (kind != InsertKind::rvt && kind != InsertKind::rtf) {
        QString text = plain_text_file::decode(bytes, encodingOf(kind));
        marksDropped(combining_marks::hold(text));
        cursor.insertText(text);
        return true;
    }
    QTextDocument inserted;
    document_pictures::LeftOut pictures;
    if (!readDocument(bytes, kind, inserted, pictures))
        return false;
    marksDropped(combining_marks::hold(inserted));
    if (refusal) {
        QStringList lines = document_pictures::notices(path, pictures);
        if (!refusal->isEmpty())
            lines.prepend(*refusal);
        *refusal = lines.join(u'\n');
    }
    QTextDocument* target = cursor.document();
    cursor.beginEditBlock();
    // Pictures take names free in the target.  The pieces that show them are gathered first
    // and renamed after, each by the name it came with: a renamed piece may merge with its
    // neighbour while the walk still stands on it, and a picture's new name may be one that
    // a picture not yet renamed still has.  Names the file does not carry take free names
    // too, which show nothing in the target as they did in the file, whatever the target
    // carries under the name they came with.
    QHash<QString, QString> newNames;
    QSet<QString> taken = namesShowingNothing(*target);
    for (const DocumentPicture& picture : document_pictures::collect(inserted)) {
        const QString name = freePictureName(*target, taken);
        document_pictures::add(*target, {name, picture.image});
        newNames.insert(picture.name, name);
    }
    for (const QString& shown :
         document_pictures::notCarried(inserted, 0, inserted.characterCount())) {
        const QString name = freePictureName(*target, taken);
        document_pictures::showAsNothing(*target, name);
        newNames.insert(shown, name);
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
    cursor.insertFragment(QTextDocumentFragment(&inserted));
    cursor.endEditBlock();
    return true;
}

void insertPicture(QTextCursor& cursor, const QImage& picture) {
    QTextDocument* document = cursor.document();
    QSet<QString> taken = namesShowingNothing(*document);
    const QString name = freePictureName(*document, taken);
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
