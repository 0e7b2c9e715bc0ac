#include "regions/richtext/document_fonts.h"

#include "regions/richtext/held_formats.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace {

constexpr int font_properties[] = {
    QTextFormat::FontFamilies,  QTextFormat::FontFamily, QTextFormat::FontPointSize,
    QTextFormat::FontPixelSize, QTextFormat::FontWeight, QTextFormat::FontItalic,
};

// Whether a format sets a font of its own: one that sets none (a paragraph's own format, as
// often as not) is in the document's default font, which every document has whatever its
// other fonts.
bool setsFont(const QTextCharFormat& format) {
    for (const int id : font_properties) {
        if (format.hasProperty(id))
            return true;
    }
    return false;
}

// A font size as Qt's font takes it, whatever type the file stored it in: a number written as
// text, or a point size as an integer, is used as the number it says.
qreal sizeOf(const QTextCharFormat& format, int id) {
    return format.property(id).toDouble();
}

// What tells one font from another in a format (its own properties, not yet resolved).
QString fontKey(const QTextCharFormat& format) {
    QStringList key;
    for (const int id : font_properties)
        key.append(format.hasProperty(id) ? format.property(id).toString() : QString());
    key[0] = format.fontFamilies().toStringList().join(u',');
    return key.join(QChar(0x1F));
}

class Holder {
public:
    explicit Holder(qreal pageHeight)
        : m_pixels(std::max<qreal>(1, pageHeight)), m_points(m_pixels * 72 / 96) {}

    // The format of `holder` (a block or a fragment) held, or nothing when it keeps its own.
    // Known by the format's index: a long document looks a few formats up many times over.
    template <typename FormatHolder>
    std::optional<QTextCharFormat> heldOf(int index, const FormatHolder& holder) {
        if (const auto known = m_held.constFind(index); known != m_held.cend())
            return known.value();
        const std::optional<QTextCharFormat> held = hold(holder.charFormat());
        m_held.insert(index, held);
        return held;
    }

    // Whether any format of `document` may be held.  A document has few formats where it may
    // have many paragraphs: one within the bounds is not walked paragraph by paragraph (on a
    // text of many empty lines the walk made the editor's load a tenth slower).
    bool mayHold(const QTextDocument& document) const {
        QSet<QString> fonts;
        for (const QTextFormat& any : document.allFormats()) {
            if (!any.isCharFormat())
                continue;
            const QTextCharFormat format = any.toCharFormat();
            if (!isText(format))
                continue;
            if (passesPage(format))
                return true;
            if (setsFont(format))
                fonts.insert(fontKey(format));
            if (fonts.size() > document_fonts::max_fonts)
                return true;
        }
        return false;
    }

private:
    static bool isText(const QTextCharFormat& format) {
        return !format.isImageFormat() && format.objectType() == QTextFormat::NoObject;
    }

    bool passesPage(const QTextCharFormat& format) const {
        return (format.hasProperty(QTextFormat::FontPointSize) &&
                sizeOf(format, QTextFormat::FontPointSize) > m_points) ||
               (format.hasProperty(QTextFormat::FontPixelSize) &&
                sizeOf(format, QTextFormat::FontPixelSize) > m_pixels);
    }

    std::optional<QTextCharFormat> hold(const QTextCharFormat& format) {
        if (!isText(format))
            return std::nullopt;
        QTextCharFormat held = format;
        bool changed = false;
        if (held.hasProperty(QTextFormat::FontPointSize) &&
            sizeOf(held, QTextFormat::FontPointSize) > m_points) {
            held.setFontPointSize(m_points);
            changed = true;
        }
        if (held.hasProperty(QTextFormat::FontPixelSize) &&
            sizeOf(held, QTextFormat::FontPixelSize) > m_pixels) {
            held.setProperty(QTextFormat::FontPixelSize, int(m_pixels));
            changed = true;
        }
        const QString key = fontKey(held);
        if (setsFont(held) && !m_fonts.contains(key)) {
            if (m_fonts.size() < document_fonts::max_fonts) {
                m_fonts.insert(key);
            } else {
                for (const int id : font_properties)
                    held.clearProperty(id);
                changed = true;
            }
        }
        if (!changed)
            return std::nullopt;
        // Each font property as the file gave it and as held, absent ones invalid.
        QVariantList given;
        for (const int id : font_properties)
            given << format.property(id) << held.property(id);
        held.setProperty(document_fonts::held_font, held_formats::encodedValues(given));
        return held;
    }

    qreal m_pixels;
    qreal m_points;
    QHash<int, std::optional<QTextCharFormat>> m_held; // by format index
    QSet<QString> m_fonts;
};

struct Change {
    int position = 0;
    int length = 0; // 0: the paragraph's own format
    QTextCharFormat format;
};

} // namespace

namespace document_fonts {

bool hold(QTextDocument& document, qreal pageHeight) {
    Holder holder(pageHeight);
    if (!holder.mayHold(document))
        return false;
    QList<Change> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const auto held = holder.heldOf(block.charFormatIndex(), block))
            changes.append({block.position(), 0, *held});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const auto held = holder.heldOf(fragment.charFormatIndex(), fragment))
                changes.append({fragment.position(), fragment.length(), *held});
        }
    }
    if (changes.isEmpty())
        return false;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Change& change : changes) {
        cursor.setPosition(change.position);
        if (change.length == 0) {
            cursor.setBlockCharFormat(change.format);
            continue;
        }
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
    cursor.endEditBlock();
    return true;
}

QTextCharFormat savedFormat(const QTextCharFormat& format) {
    if (!format.hasProperty(held_font))
        return format;
    QTextCharFormat saved = format;
    saved.clearProperty(held_font);
    const QVariantList given = held_formats::decodedValues(format.stringProperty(held_font));
    for (qsizetype i = 0; i < std::ssize(font_properties) && 2 * i + 1 < given.size(); ++i) {
        const int id = font_properties[i];
        if (format.property(id) != given[2 * i + 1])
            continue; // set by the user since it was held
        if (given[2 * i].isValid())
            saved.setProperty(id, given[2 * i]);
        else
            saved.clearProperty(id);
    }
    return saved;
}

bool FamilyBudget::admit(const QString& family) {
    if (m_kept.contains(family))
        return true;
    if (m_kept.size() >= max_fonts) {
        m_cut = true;
        return false;
    }
    m_kept.insert(family);
    return true;
}

} // namespace document_fonts
