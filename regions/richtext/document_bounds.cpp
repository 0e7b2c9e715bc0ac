#include "regions/richtext/document_bounds.h"

#include "regions/richtext/held_formats.h"
#include "regions/richtext/table_cell_height.h"
#include "regions/richtext/table_cells.h"

#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>

namespace document_bounds {

namespace {

// Lengths that only a layout gone wrong takes below 0: negative margins, paddings or
// borders of frames and cells push the layout's positions backwards.
constexpr int sizeProperties[] = {
    QTextFormat::BlockTopMargin,
    QTextFormat::BlockBottomMargin,
    QTextFormat::FrameBorder,
    QTextFormat::FrameMargin,
    QTextFormat::FramePadding,
    QTextFormat::FrameTopMargin,
    QTextFormat::FrameBottomMargin,
    QTextFormat::FrameLeftMargin,
    QTextFormat::FrameRightMargin,
    QTextFormat::TableCellSpacing,
    QTextFormat::TableCellPadding,
    QTextFormat::TableCellTopPadding,
    QTextFormat::TableCellBottomPadding,
    QTextFormat::TableCellLeftPadding,
    QTextFormat::TableCellRightPadding,
    QTextFormat::TableCellTopBorder,
    QTextFormat::TableCellBottomBorder,
    QTextFormat::TableCellLeftBorder,
    QTextFormat::TableCellRightBorder,
    QTextFormat::ImageWidth,
    QTextFormat::ImageHeight,
    table_cell_height::property,
};

// Lengths that may go either way: an indent that hangs, a line closer than its font.
constexpr int signedLengthProperties[] = {
    QTextFormat::BlockLeftMargin, QTextFormat::BlockRightMargin, QTextFormat::TextIndent,
    QTextFormat::LineHeight,      QTextFormat::FontWordSpacing,  QTextFormat::FontLetterSpacing,
};

constexpr int lengthValueProperties[] = {
    QTextFormat::FrameWidth,
    QTextFormat::FrameHeight,
    QTextFormat::BlockTrailingHorizontalRulerWidth,
};

// Baselines are moved by a share of the font's height, in per cent.
constexpr int baselineProperties[] = {
    QTextFormat::TextBaselineOffset,
    QTextFormat::TextSuperScriptBaseline,
    QTextFormat::TextSubScriptBaseline,
};

// Indents in steps of the document's indent width (40 pixels unless a document sets it).
constexpr int indentProperties[] = {QTextFormat::BlockIndent, QTextFormat::ListIndent};
constexpr int indent_step = 40;

template <std::size_t N> bool isOneOf(int id, const int (&ids)[N]) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

qreal held(qreal value, qreal bound) {
    return std::isfinite(value) ? std::clamp(value, -bound, bound) : 0;
}

// The bounded value of a length property, or nothing when `id` is no length.
std::optional<qreal> heldLength(int id, qreal value) {
    if (isOneOf(id, sizeProperties))
        return std::max(0.0, length(value));
    if (isOneOf(id, signedLengthProperties))
        return length(value);
    return std::nullopt;
}

// The heights of paragraphs, tables and cells a page holds them to.
constexpr int pageHeldProperties[] = {
    QTextFormat::BlockTopMargin,
    QTextFormat::BlockBottomMargin,
    QTextFormat::FrameBorder,
    QTextFormat::FrameMargin,
    QTextFormat::FramePadding,
    QTextFormat::FrameTopMargin,
    QTextFormat::FrameBottomMargin,
    QTextFormat::TableCellSpacing,
    QTextFormat::TableCellPadding,
    QTextFormat::TableCellTopPadding,
    QTextFormat::TableCellBottomPadding,
    QTextFormat::TableCellTopBorder,
    QTextFormat::TableCellBottomBorder,
    table_cell_height::property,
};

// The paddings above and below a cell's text.  One that passes the page is held to a
// quarter of it, so that a line with both paddings still fits in a page: held to a whole
// page, the text of every row began past the bottom of the page the row began on, and the
// layout laid each row out again on the next page, and each table again from its top when
// its first row moved, so that tables of such cells took some four times as long to show
// as words of the same size, and showed their text on a page of its own between pages of
// black.
constexpr int cellVerticalPaddings[] = {
    QTextFormat::TableCellPadding,
    QTextFormat::TableCellTopPadding,
    QTextFormat::TableCellBottomPadding,
};

// Whether a format's heights pass `height`, and if so the format with them held to it.
// What is held is marked with what the file gave (held_formats), which a file keeps.
template <typename Format> bool heldToPage(Format& format, qreal height) {
    const Format given = format;
    bool held = false;
    for (const int id : pageHeldProperties) {
        if (format.hasProperty(id) && format.property(id).toDouble() > height) {
            const qreal bound = isOneOf(id, cellVerticalPaddings) ? height / 4 : height;
            const QVariant value = format.property(id);
            format.setProperty(id, value.typeId() == QMetaType::Int ? QVariant(int(bound))
                                                                    : QVariant(bound));
            held = true;
        }
    }
    // A line height in pixels: fixed, at least, or added to the text's.
    if (format.hasProperty(QTextFormat::LineHeight) &&
        format.intProperty(QTextFormat::LineHeightType) != QTextBlockFormat::ProportionalHeight &&
        format.doubleProperty(QTextFormat::LineHeight) > height) {
        format.setProperty(QTextFormat::LineHeight, height);
        held = true;
    }
    if (format.hasProperty(QTextFormat::FrameHeight)) {
        const QTextLength frameHeight = format.lengthProperty(QTextFormat::FrameHeight);
        if (frameHeight.type() == QTextLength::FixedLength && frameHeight.rawValue() > height) {
            format.setProperty(QTextFormat::FrameHeight,
                               QTextLength(QTextLength::FixedLength, height));
            held = true;
        }
    }
    if (held)
        held_formats::remember(format, given);
    return held;
}

bool holdFramesToPage(QTextFrame& frame, qreal height) {
    bool held = false;
    for (QTextFrame* child : frame.childFrames()) {
        QTextFrameFormat format = child->frameFormat();
        if (heldToPage(format, height)) {
            child->setFrameFormat(format);
            held = true;
        }
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            table_cells::forEachCell(*table, [&](QTextTableCell& cell) {
                QTextCharFormat cellFormat = cell.format();
                if (heldToPage(cellFormat, height)) {
                    cell.setFormat(cellFormat);
                    held = true;
                }
            });
        }
        held = holdFramesToPage(*child, height) || held;
    }
    return held;
}

// Qt's font reads these properties of a format by converting whatever it finds: a pixel size
// of 1e9 stored as a double, or "2147483647" as text, is a font that many pixels high, and a
// point size stored as an integer is that many points.  Each is turned into the type the hold
// below reads it as (a pixel size an integer, the others doubles), with the value Qt would
// take, so that no type a file gives a property passes it unheld; one that is no number
// goes, as Qt would take it as nothing.
void takeFontNumbersAsQtDoes(QTextFormat& format) {
    static constexpr int realProperties[] = {
        QTextFormat::FontPointSize,
        QTextFormat::FontWordSpacing,
        QTextFormat::FontLetterSpacing,
    };
    for (const int id : realProperties) {
        if (!format.hasProperty(id))
            continue;
        const QVariant value = format.property(id);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            continue;
        bool number = false;
        const double real = value.toDouble(&number);
        if (number && std::isfinite(real))
            format.setProperty(id, real);
        else
            format.clearProperty(id);
    }
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const QVariant value = format.property(QTextFormat::FontPixelSize);
        if (value.typeId() != QMetaType::Int) {
            bool number = false;
            const double pixels = value.toDouble(&number);
            if (number && std::isfinite(pixels))
                format.setProperty(QTextFormat::FontPixelSize,
                                   int(std::clamp(pixels, 0.0, double(max_screen_side))));
            else
                format.clearProperty(QTextFormat::FontPixelSize);
        }
    }
}

} // namespace

bool holdToPage(QTextDocument& document, qreal pageHeight) {
    const qreal height = std::max<qreal>(0, pageHeight);
    bool held = false;
    QTextCursor cursor(&document);
    // Many paragraphs share a few formats: each is held (and marked) once.
    QHash<int, std::optional<QTextBlockFormat>> heldFormats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        auto known = heldFormats.constFind(block.blockFormatIndex());
        if (known == heldFormats.cend()) {
            QTextBlockFormat format = block.blockFormat();
            known = heldFormats.insert(block.blockFormatIndex(), heldToPage(format, height)
                                                                     ? std::optional(format)
                                                                     : std::nullopt);
        }
        if (known.value()) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(*known.value());
            held = true;
        }
    }
    return holdFramesToPage(*document.rootFrame(), height) || held;
}

qreal length(qreal pixels) {
    return held(pixels, max_length);
}

int twips(int value) {
    return std::clamp(value, -max_twips, max_twips);
}

qreal fontPoints(qreal points) {
    return std::isfinite(points) ? std::clamp(points, 0.0, max_font_points) : 0;
}

QTextLength length(const QTextLength& value) {
    switch (value.type()) {
    case QTextLength::FixedLength:
        return QTextLength(QTextLength::FixedLength, std::max(0.0, length(value.rawValue())));
    case QTextLength::PercentageLength: {
        const qreal percent = value.rawValue();
        return QTextLength(QTextLength::PercentageLength,
                           std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0);
    }
    case QTextLength::VariableLength:
        break;
    }
    return QTextLength();
}

void hold(QTextFormat& format) {
    format.clearProperty(QTextFormat::TableHeaderRowCount);
    takeFontNumbersAsQtDoes(format);
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const int id = it.key();
        const QVariant& value = it.value();
        switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const qreal number = value.toDouble();
            if (!std::isfinite(number))
                format.clearProperty(id);
            else if (id == QTextFormat::FontPointSize)
                format.setProperty(id, fontPoints(number));
            else if (const std::optional<qreal> bounded = heldLength(id, number))
                format.setProperty(id, *bounded);
            else if (isOneOf(id, baselineProperties))
                format.setProperty(id, std::clamp(number, -100.0, 100.0));
            break;
        }
        case QMetaType::Int:
            if (id == QTextFormat::FontPixelSize)
                format.setProperty(id,
                                   std::clamp(value.toInt(), 0, int(max_font_points * 96 / 72)));
            else if (isOneOf(id, indentProperties))
                format.setProperty(id, std::clamp(value.toInt(), 0, int(max_length) / indent_step));
            else if (const std::optional<qreal> bounded = heldLength(id, value.toInt()))
                format.setProperty(id, int(*bounded));
            break;
        case QMetaType::QVariantList: {
            // Column widths, the only list of lengths a format holds.
            QVariantList lengths = value.toList();
            for (QVariant& item : lengths) {
                if (item.typeId() == qMetaTypeId<QTextLength>())
                    item = QVariant::fromValue(length(item.value<QTextLength>()));
            }
            format.setProperty(id, lengths);
            break;
        }
        default:
            if (value.typeId() == qMetaTypeId<QTextLength>() && isOneOf(id, lengthValueProperties))
                format.setProperty(id, length(value.value<QTextLength>()));
            break;
        }
    }
}

QSize TableBudget::take(int rows, int columns) {
    const int keptColumns = std::clamp(columns, 1, max_table_columns);
    const int keptRows = std::clamp(std::min(rows, m_cellsLeft / keptColumns), 0, max_table_rows);
    if (keptRows < rows || keptColumns < columns)
        m_cut = true;
    m_cellsLeft -= keptRows * keptColumns;
    return QSize(keptColumns, keptRows);
}

} // namespace document_bounds
