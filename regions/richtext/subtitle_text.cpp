#include "regions/richtext/subtitle_text.h"

#include "regions/richtext/drawing_font_map.h"
#include "regions/richtext/plain_text_file.h"
#include "regions/richtext/rtf_reader.h"

#include <QFile>
#include <QTextBlock>

namespace {

const QChar line_break(u'\r');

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

QColor colourOf(const QTextCharFormat& format) {
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        return format.foreground().color();
    return QColor(Qt::red);
}

SubtitleCharacter characterOf(QChar character, const QTextCharFormat& format) {
    return {character, fontOf(format), colourOf(format)};
}

} // namespace

SubtitleText::SubtitleText(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            m_characters.append(characterOf(line_break, block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                continue;
            for (const QChar character : fragment.text()) {
                const bool lineBreak = character == QChar::LineSeparator;
                m_characters.append(characterOf(lineBreak ? line_break : character, format));
            }
        }
    }
    for (const SubtitleCharacter& c : m_characters) {
        const int font = fontIndex(c.font);
        m_fontOfCharacter.append(font);
        m_widths.append(c.character == line_break
                            ? 0
                            : m_fonts[font].fontMetrics.horizontalAdvance(c.character));
    }
}

int SubtitleText::fontIndex(const QFont& font) {
    const QString key = font.key();
    auto it = m_fontIndexes.constFind(key);
    if (it != m_fontIndexes.constEnd())
        return it.value();
    const QFont drawing = drawing_font_map::drawingFont(font);
    m_fonts.append({drawing, QFontMetrics(drawing), sign_line_box(drawing)});
    const int index = static_cast<int>(m_fonts.size() - 1);
    m_fontIndexes.insert(key, index);
    return index;
}

int SubtitleText::width(int index) const {
    return m_widths[index];
}

int SubtitleText::height(int index) const {
    return metricsAt(index).lineBox.height;
}

int SubtitleText::measureTextRun(int position) const {
    int sum = 0;
    for (int i = qMax(0, position + 1); i < length(); ++i) {
        sum += width(i);
        if (m_characters[i].character == line_break)
            break;
    }
    return sum;
}

void SubtitleText::drawCharacter(QPainter& painter, int index, QPoint reference, int rotation,
                                 const QColor& colour) const {
    const SubtitleCharacter& c = m_characters[index];
    if (c.character == line_break)
        return;
    static const int degrees_clockwise[] = {0, 90, 180, 270};
    painter.save();
    painter.setFont(metricsAt(index).drawingFont);
    painter.setPen(colour);
    painter.translate(reference);
    painter.rotate(rotation >= 1 && rotation <= 3 ? degrees_clockwise[rotation] : 0);
    painter.drawText(QPoint(0, metricsAt(index).lineBox.ascent), QString(c.character));
    painter.restore();
}

bool SubtitleText::load(const QString& path, QTextDocument& document) {
    document.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("{\\rtf"))
        return RtfReader().read(bytes, document);
    document.setPlainText(plain_text_file::decode(bytes, plain_text_file::Encoding::autodetect));
    return true;
}
