/*
 * Turns a subtitle file into a document and serves that document as a flat sequence of characters,
 * each with a font, a colour and a measured width. load() fills the document and SubtitleText is
 * then built over it; a Reader walks paragraphs and fragments forward, leaving out pictures and
 * giving one break between paragraphs. Random access and measuring go through one remembered
 * Reader. Styles, fonts and widths are worked out on first use and stored even from const methods,
 * so one object must not serve two threads at once.
 */
#include "regions/richtext/subtitle_text.h"

#include "platform/bounded_file.h"
#include "platform/translation.h"
#include "regions/richtext/drawing_font_map.h"
#include "regions/richtext/plain_text_file.h"
#include "regions/richtext/rtf_reader.h"

#include <QTextFrame>

#include <algorithm>

namespace {

const QChar line_break(u'\r');

// Fragments up to this length are copied once; a longer one is read a character at a time,
// so that the first characters of a long paragraph do not cost the whole paragraph.
constexpr int short_fragment = 4096;

// Only the first family named is used. Without one the font stays 宋体, and a missing or
// non-positive point size stays 12. Weights from DemiBold up become plain bold.
QFont fontOf(const QTextCharFormat& format) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        font.setFamily(families.first());
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        font.setPointSizeF(format.fontPointSize());
    font.setBold(format.fontWeight() >= QFont::DemiBold);
    font.setItalic(format.fontItalic());
    font.setUnderline(format.fontUnderline());
    return font;
}

// A foreground brush of style NoBrush counts as no colour, so such text is red like text with no
// foreground at all.
QColor colourOf(const QTextCharFormat& format) {
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        return format.foreground().color();
    return QColor(Qt::red);
}

bool holdsPictures(const QTextDocument& document) {
    const QList<QTextFormat> formats = document.allFormats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QTextFormat& format) { return format.isImageFormat(); });
}

// The characters shown: every character of every paragraph but pictures, and one line break
// between paragraphs.  Without pictures and tables that is every character of the document
// but the closing paragraph mark, which the document counts without a walk.
int shownLength(const QTextDocument& document) {
    // Both ways agree: paragraphs "ab" and "cd" count 6 with their two marks, so 5 are shown, and
    // the walk adds 2 + 1 + 2.
    if (document.rootFrame()->childFrames().isEmpty() && !holdsPictures(document))
        return document.characterCount() - 1;
    int length = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            ++length;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                length += it.fragment().length();
        }
    }
    return length;
}

} // namespace

// Building m_last already looks up the first character's style, so the style and font tables must
// be declared before it.
SubtitleText::SubtitleText(const QTextDocument& document)
    : m_document(document), m_length(shownLength(document)), m_last(*this) {}

// Gives an index into m_styles, or -1 for a picture. Fragments and paragraphs number their formats
// in the same collection, so one table serves both.
int SubtitleText::styleOf(const QTextFragment& fragment) const {
    const auto known = m_styleOfFormat.constFind(fragment.charFormatIndex());
    if (known != m_styleOfFormat.constEnd())
        return known.value();
    return addStyle(fragment.charFormatIndex(), fragment.charFormat());
}

int SubtitleText::styleOf(const QTextBlock& block) const {
    const auto known = m_styleOfFormat.constFind(block.charFormatIndex());
    if (known != m_styleOfFormat.constEnd())
        return known.value();
    return addStyle(block.charFormatIndex(), block.charFormat());
}

// Formats that differ only in colour get a style each but share one drawing font and its widths:
// red and blue text in the same font make two styles and one entry in m_fonts.
int SubtitleText::addStyle(int formatIndex, const QTextCharFormat& format) const {
    if (format.isImageFormat()) {
        m_styleOfFormat.insert(formatIndex, -1);
        return -1;
    }
    const QFont font = fontOf(format);
    const QString key = font.key();
    auto fontIndex = m_fontOfKey.constFind(key);
    if (fontIndex == m_fontOfKey.constEnd()) {
        const QFont drawing = drawing_font_map::drawingFont(font);
        m_fonts.push_back({drawing, QFontMetrics(drawing), sign_line_box(drawing), {}});
        fontIndex = m_fontOfKey.insert(key, int(m_fonts.size() - 1));
    }
    m_styles.push_back({font, colourOf(format), fontIndex.value()});
    const int style = int(m_styles.size() - 1);
    m_styleOfFormat.insert(formatIndex, style);
    return style;
}

int SubtitleText::characterWidth(const SubtitleStyle& style, QChar character) const {
    if (character == line_break)
        return 0;
    DrawingFont& font = m_fonts[size_t(style.fontIndex)];
    const auto known = font.widths.constFind(character.unicode());
    if (known != font.widths.constEnd())
        return known.value();
    const int width = font.metrics.horizontalAdvance(character);
    font.widths.insert(character.unicode(), width);
    return width;
}

const QFont& SubtitleText::drawingFont(const SubtitleStyle& style) const {
    return m_fonts[size_t(style.fontIndex)].font;
}

const SignLineBox& SubtitleText::lineBox(const SubtitleStyle& style) const {
    return m_fonts[size_t(style.fontIndex)].lineBox;
}

// --- Reader --------------------------------------------------------------------------------

SubtitleText::Reader::Reader(const SubtitleText& text)
    : m_text(&text), m_block(text.m_document.begin()) {
    if (!m_block.isValid()) {
        stopAtEnd();
        return;
    }
    // If the first paragraph shows nothing, this moves on to the break opening the second, and
    // that break has index 0.
    m_fragment = m_block.begin();
    enterFragments();
}

bool SubtitleText::Reader::lineBreak() const {
    return m_character == line_break;
}

const SubtitleStyle& SubtitleText::Reader::style() const {
    return m_text->m_styles[size_t(m_style)];
}

// The end is tested first because an empty document reaches it before m_style is ever set.
int SubtitleText::Reader::width() const {
    return m_atEnd ? 0 : m_text->characterWidth(style(), m_character);
}

int SubtitleText::Reader::height() const {
    return m_atEnd ? 0 : m_text->lineBox(style()).height;
}

// m_index is left alone: at the end it equals the number of characters shown.
void SubtitleText::Reader::stopAtEnd() {
    m_atEnd = true;
    m_character = QChar();
    m_onBlockBreak = false;
}

// Stands on the first shown character from the fragment m_fragment of m_block on, or else
// on the line break that opens the next paragraph.
void SubtitleText::Reader::enterFragments() {
    for (; !m_fragment.atEnd(); ++m_fragment) {
        const QTextFragment fragment = m_fragment.fragment();
        if (!fragment.isValid() || fragment.length() == 0)
            continue;
        const int style = m_text->styleOf(fragment);
        if (style < 0)
            continue;
        m_style = style;
        m_fragmentPosition = fragment.position();
        m_fragmentLength = fragment.length();
        // A null text tells takeCharacter() to ask the document instead. A copied text is not
        // null, as empty fragments were passed over above.
        m_fragmentText = m_fragmentLength <= short_fragment ? fragment.text() : QString();
        m_offset = 0;
        takeCharacter();
        return;
    }
    // Moves one paragraph at a time, so an empty one keeps its break: "a", "", "b" reads as a,
    // break, break, b.
    m_block = m_block.next();
    if (!m_block.isValid()) {
        stopAtEnd();
        return;
    }
    m_fragment = m_block.begin();
    // The break takes the format of the paragraph it opens, which gives an empty line its height.
    m_style = m_text->styleOf(m_block);
    // style() needs a real index, so where the paragraph's own format is a picture's, a default
    // style stands in: 宋体, 12 points, red.
    if (m_style < 0)
        m_style = m_text->addStyle(-1, QTextCharFormat());
    m_character = line_break;
    m_onBlockBreak = true;
}

// A line separator inside a paragraph reads as the same break as a new paragraph, but does not set
// m_onBlockBreak, so next() goes on within the fragment.
void SubtitleText::Reader::takeCharacter() {
    const QChar character = m_fragmentText.isNull()
                                ? m_text->m_document.characterAt(m_fragmentPosition + m_offset)
                                : m_fragmentText.at(m_offset);
    m_character = character == QChar::LineSeparator ? line_break : character;
}

void SubtitleText::Reader::next() {
    if (m_atEnd)
        return;
    ++m_index;
    // m_fragment already stands at the start of the paragraph the break opened, so it must not be
    // advanced here.
    if (m_onBlockBreak) {
        m_onBlockBreak = false;
        enterFragments();
        return;
    }
    if (++m_offset < m_fragmentLength) {
        takeCharacter();
        return;
    }
    ++m_fragment;
    enterFragments();
}

// Goes forward only: an index already passed leaves the reader where it is, and one past the text
// stops it at the end.
void SubtitleText::Reader::advanceTo(int index) {
    while (!m_atEnd && m_index < index)
        next();
}

// --- Random access ---------------------------------------------------------------------------

SubtitleText::Reader SubtitleText::readerAt(int index) const {
    // A Reader cannot step back, so an earlier index starts afresh. After at(99), at(100) costs
    // one step but at(98) walks from the beginning; callers should read in rising order. The
    // result is a copy, and moving it does not disturb m_last.
    if (index < m_last.index())
        m_last = reader();
    m_last.advanceTo(index);
    return m_last;
}

SubtitleCharacter SubtitleText::at(int index) const {
    const Reader character = readerAt(index);
    if (character.atEnd())
        return {};
    return {character.character(), character.style().font, character.style().colour};
}

// Measures what follows `position`: 4 starts at character 5, and -1 or less starts at the first.
int SubtitleText::measureTextRun(int position) const {
    return measureTextRun(readerAt(qMax(0, position + 1)));
}

// The character that reaches `enough` is included: widths 10, 10, 10 with 15 give 20. A line break
// adds 0 and ends the run.
int SubtitleText::measureTextRun(Reader from, int enough) {
    int sum = 0;
    for (; !from.atEnd(); from.next()) {
        sum += from.width();
        if (from.lineBreak() || sum >= enough)
            break;
    }
    return sum;
}

// --- Drawing ---------------------------------------------------------------------------------

QTransform SubtitleText::characterTransform(QPoint reference, int rotation) {
    static const int degrees_clockwise[] = {0, 90, 180, 270};
    QTransform transform;
    transform.translate(reference.x(), reference.y());
    transform.rotate(rotation >= 1 && rotation <= 3 ? degrees_clockwise[rotation] : 0);
    return transform;
}

// `reference` is the corner where the character's line box begins, and drawText wants the
// baseline, hence the ascent. The transform is combined with the painter's own, and the colour is
// the caller's, not the style's.
void SubtitleText::drawCharacter(QPainter& painter, const Reader& character, QPoint reference,
                                 int rotation, const QColor& colour) const {
    if (character.atEnd() || character.lineBreak())
        return;
    painter.save();
    painter.setFont(drawingFont(character.style()));
    painter.setPen(colour);
    painter.setTransform(characterTransform(reference, rotation), true);
    painter.drawText(QPoint(0, lineBox(character.style()).ascent), QString(character.character()));
    painter.restore();
}

// An empty result means the length is accepted; exactly max_length still passes.
QString SubtitleText::lengthRefusal(qint64 length) {
    if (length <= max_length)
        return QString();
    return translation::text(QStringLiteral("Document"), QStringLiteral("SubtitleTooLong"),
                             QStringLiteral("The subtitle is too long (at most %1 characters)"),
                             QStringLiteral("字幕太长,最多 %1 个字符"))
        .arg(max_length);
}

QString SubtitleText::tooLongRefusal(const QString& path) {
    // As load() refuses such a file.
    return lengthRefusal(qint64(max_length) + 1) + QStringLiteral(": ") + path;
}

// The document is emptied first, so a failed load does not leave the earlier text in it. `refusal`
// stays untouched when the file is missing or the RTF reader fails, so a caller telling these
// apart must pass it in empty.
bool SubtitleText::load(const QString& path, QTextDocument& document, QString* refusal) {
    document.clear();
    const auto refuse = [&](const QString& why) {
        document.clear();
        if (refusal)
            *refusal = why + QStringLiteral(": ") + path;
        return false;
    };
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (file.failed == bounded_file::failure::too_large)
        return refuse(lengthRefusal(qint64(max_length) + 1));
    if (file.missing())
        return false;
    // A file that is there but cannot be taken (a pipe, a device, no permission) is refused
    // with the reason: it is not just absent.
    if (!file.ok()) {
        if (refusal)
            *refusal = file.message();
        return false;
    }
    const QByteArray& bytes = file.bytes;
    // The content decides the kind of file, whatever its name.
    if (bytes.startsWith("{\\rtf")) {
        if (!RtfReader().read(bytes, document))
            return false;
    } else {
        const QString text = plain_text_file::decode(bytes, plain_text_file::Encoding::autodetect);
        // Every character but a carriage return is one the document shows: a text that is too
        // long already is refused before the document is built, which takes seconds.
        const QString tooLong = lengthRefusal(text.size() - text.count(QLatin1Char('\r')));
        if (!tooLong.isEmpty())
            return refuse(tooLong);
        document.setPlainText(text);
    }
    // Counted on the built document, by the same rule as the constructor. For RTF this is the
    // first check of the length.
    const QString tooLong = lengthRefusal(shownLength(document));
    return tooLong.isEmpty() ? true : refuse(tooLong);
}
