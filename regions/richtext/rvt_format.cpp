#include "regions/richtext/rvt_format.h"

#include "regions/richtext/document_bounds.h"
#include "regions/richtext/document_build.h"
#include "regions/richtext/document_fonts.h"
#include "regions/richtext/document_pictures.h"
#include "regions/richtext/held_formats.h"
#include "regions/richtext/long_word_breaks.h"

#include <QBrush>
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QtEndian>
#include <cstring>
#include <deque>
#include <optional>

namespace rvt_format {

namespace {

const QByteArray signature("LEDRVT\r\n", 8);
// Deeper tables make a file no document of this format.
constexpr int max_file_table_depth = 8;

enum Tag : quint8 {
    tag_bool = 1,
    tag_integer = 2,
    tag_double = 3,
    tag_text = 4,
    tag_text_list = 5,
    tag_brush = 6,
    tag_colour = 7,
    tag_length = 8,
    tag_length_list = 9,
};

class Writer {
public:
    QByteArray out;

    void u8(quint8 value) { out.append(char(value)); }
    void u32(quint32 value) {
        char bytes[4];
        qToBigEndian(value, bytes);
        out.append(bytes, 4);
    }
    void i64(qint64 value) {
        char bytes[8];
        qToBigEndian(value, bytes);
        out.append(bytes, 8);
    }
    void f64(double value) {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        i64(qint64(bits));
    }
    void text(const QString& value) { bytes(value.toUtf8()); }
    void bytes(const QByteArray& value) {
        u32(quint32(value.size()));
        out.append(value);
    }
    void length(const QTextLength& value) {
        u8(quint8(value.type()));
        f64(value.rawValue());
    }

    void format(const QTextFormat& format) {
        const QMap<int, QVariant> properties = format.properties();
        int written = 0;
        Writer body;
        for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
            // An object index names a table or list of the document written, not of the one
            // read; the reader's own inserts give the objects their indexes.
            if (it.key() != QTextFormat::ObjectIndex)
                written += body.property(it.key(), it.value());
        }
        u32(quint32(format.type()));
        u32(quint32(written));
        out.append(body.out);
    }

    // Writes one property; 0 when its kind of value is not kept.
    int property(int id, const QVariant& value) {
        const int type = value.typeId();
        const auto head = [&](Tag tag) {
            u32(quint32(id));
            u8(tag);
        };
        switch (type) {
        case QMetaType::Bool:
            head(tag_bool);
            u8(value.toBool());
            return 1;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            head(tag_integer);
            i64(value.toLongLong());
            return 1;
        case QMetaType::Double:
        case QMetaType::Float:
            head(tag_double);
            f64(value.toDouble());
            return 1;
        case QMetaType::QString:
            head(tag_text);
            text(value.toString());
            return 1;
        case QMetaType::QStringList: {
            head(tag_text_list);
            const QStringList list = value.toStringList();
            u32(quint32(list.size()));
            for (const QString& item : list)
                text(item);
            return 1;
        }
        case QMetaType::QBrush: {
            const QBrush brush = value.value<QBrush>();
            head(tag_brush);
            u8(brush.style() == Qt::NoBrush ? Qt::NoBrush : Qt::SolidPattern);
            u32(brush.color().rgba());
            return 1;
        }
        case QMetaType::QColor:
            head(tag_colour);
            u32(value.value<QColor>().rgba());
            return 1;
        case QMetaType::QTextLength:
            head(tag_length);
            length(value.value<QTextLength>());
            return 1;
        default:
            break;
        }
        if (type == QMetaType::QVariantList) {
            // Length lists (column widths) are the only lists a format holds.
            const QVariantList list = value.toList();
            for (const QVariant& item : list) {
                if (item.typeId() != QMetaType::QTextLength)
                    return 0;
            }
            head(tag_length_list);
            u32(quint32(list.size()));
            for (const QVariant& item : list)
                length(item.value<QTextLength>());
            return 1;
        }
        return 0;
    }

    void block(const QTextBlock& block) {
        u8('P');
        format(held_formats::saved(block.blockFormat()));
        format(document_fonts::savedFormat(block.charFormat()));
        QList<QTextFragment> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.append(it.fragment());
        u32(quint32(fragments.size()));
        for (const QTextFragment& fragment : fragments) {
            format(
                document_fonts::savedFormat(long_word_breaks::savedFormat(fragment.charFormat())));
            text(long_word_breaks::savedText(fragment));
        }
    }

    void table(const QTextTable* table) {
        u8('T');
        u32(quint32(table->rows()));
        u32(quint32(table->columns()));
        format(held_formats::saved(table->format()));
        QList<QTextTableCell> anchors;
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() == r && cell.column() == c)
                    anchors.append(cell);
            }
        }
        u32(quint32(anchors.size()));
        for (const QTextTableCell& cell : anchors) {
            u32(quint32(cell.row()));
            u32(quint32(cell.column()));
            u32(quint32(cell.rowSpan()));
            u32(quint32(cell.columnSpan()));
            format(held_formats::saved(cell.format()));
            content(cell.begin(), cell.end());
        }
    }

    void content(QTextFrame::iterator it, QTextFrame::iterator end) {
        for (; it != end; ++it) {
            if (const auto* child = qobject_cast<const QTextTable*>(it.currentFrame()))
                table(child);
            else if (QTextFrame* frame = it.currentFrame())
                content(frame->begin(), frame->end());
            else if (it.currentBlock().isValid())
                block(it.currentBlock());
        }
        u8('Z');
    }
};

// Formats are rebuilt from their properties so that a file cannot give a table a character
// format or a paragraph the object type of a table; object types come from where the
// format is used.  Nor can it give the marks of what a hold changed: they are the editor's
// own making, and a file's would be decoded as such.
template <typename Format> Format rebuilt(const QTextFormat& read) {
    Format format;
    const QMap<int, QVariant> properties = read.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        if (it.key() != QTextFormat::ObjectType && it.key() != held_formats::given_values &&
            it.key() != document_fonts::held_font)
            format.setProperty(it.key(), it.value());
    }
    return format;
}

QTextCharFormat fragmentFormat(const QTextFormat& read) {
    QTextCharFormat format = rebuilt<QTextCharFormat>(read);
    if (read.objectType() == QTextFormat::ImageObject)
        format.setObjectType(QTextFormat::ImageObject);
    return format;
}

// `columns`: those kept of the table, whose widths are the first of those read.
QTextTableFormat tableFormat(const QTextFormat& read, int columns) {
    QTextTableFormat format = rebuilt<QTextTableFormat>(read);
    format.clearProperty(QTextFormat::TableColumns);
    format.setObjectType(QTextFormat::TableObject);
    const QList<QTextLength> widths = format.columnWidthConstraints();
    if (widths.size() > columns)
        format.setColumnWidthConstraints(widths.first(columns));
    return format;
}

QTextTableCellFormat cellFormat(const QTextFormat& read) {
    QTextTableCellFormat format = rebuilt<QTextTableCellFormat>(read);
    // Spans are made by merging, not by the cell's format.
    format.clearProperty(QTextFormat::TableCellRowSpan);
    format.clearProperty(QTextFormat::TableCellColumnSpan);
    return format;
}

class Reader {
public:
    Reader(const QByteArray& bytes, QTextDocument& document)
        : m_bytes(bytes), m_document(document) {}

    bool file() {
        quint16 version = 0;
        if (!skip(signature.size()) || !u16(version) || version == 0 || version > current_version)
            return false;
        DocumentBuild build(m_document);
        bool fresh = true;
        return content(&build.cursor(), fresh, 0) && pictures() && m_pos == m_bytes.size();
    }

    bool tablesCut() const { return m_tables.cut() || m_flattened || m_spansCut; }
    bool fontsCut() const { return m_families.cut(); }

private:
    qsizetype remaining() const { return m_bytes.size() - m_pos; }
    bool skip(qsizetype count) {
        if (count > remaining())
            return false;
        m_pos += count;
        return true;
    }
    bool u8(quint8& value) {
        if (remaining() < 1)
            return false;
        value = quint8(m_bytes[m_pos++]);
        return true;
    }
    bool u16(quint16& value) {
        if (remaining() < 2)
            return false;
        value = qFromBigEndian<quint16>(m_bytes.constData() + m_pos);
        m_pos += 2;
        return true;
    }
    bool u32(quint32& value) {
        if (remaining() < 4)
            return false;
        value = qFromBigEndian<quint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return true;
    }
    bool i64(qint64& value) {
        if (remaining() < 8)
            return false;
        value = qFromBigEndian<qint64>(m_bytes.constData() + m_pos);
        m_pos += 8;
        return true;
    }
    bool f64(double& value) {
        qint64 bits = 0;
        if (!i64(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    bool bytes(QByteArray& value) {
        quint32 size = 0;
        if (!u32(size) || qsizetype(size) > remaining())
            return false;
        value = m_bytes.mid(m_pos, size);
        m_pos += size;
        return true;
    }
    bool text(QString& value) {
        QByteArray utf8;
        if (!bytes(utf8))
            return false;
        value = QString::fromUtf8(utf8);
        return true;
    }
    // A count of items of at least `itemSize` bytes each that the rest of the file can hold.
    bool count(quint32& value, qsizetype itemSize) {
        return u32(value) && qsizetype(value) <= remaining() / itemSize;
    }
    bool length(QTextLength& value) {
        quint8 type = 0;
        double raw = 0;
        if (!u8(type) || !f64(raw) || type > QTextLength::PercentageLength)
            return false;
        value = QTextLength(QTextLength::Type(type), raw);
        return true;
    }

    bool propertyValue(quint8 tag, QVariant& value) {
        switch (tag) {
        case tag_bool: {
            quint8 v = 0;
            if (!u8(v))
                return false;
            value = bool(v);
            return true;
        }
        case tag_integer: {
            qint64 v = 0;
            if (!i64(v))
                return false;
            value = int(qBound(qint64(std::numeric_limits<int>::min()), v,
                               qint64(std::numeric_limits<int>::max())));
            return true;
        }
        case tag_double: {
            double v = 0;
            if (!f64(v))
                return false;
            value = v;
            return true;
        }
        case tag_text: {
            QString v;
            if (!text(v))
                return false;
            value = v;
            return true;
        }
        case tag_text_list: {
            quint32 n = 0;
            if (!count(n, 4))
                return false;
            QStringList list;
            for (quint32 i = 0; i < n; ++i) {
                QString item;
                if (!text(item))
                    return false;
                list.append(item);
            }
            value = list;
            return true;
        }
        case tag_brush:
        case tag_colour: {
            quint8 style = Qt::SolidPattern;
            quint32 argb = 0;
            if ((tag == tag_brush && !u8(style)) || !u32(argb))
                return false;
            const QColor colour = QColor::fromRgba(argb);
            if (tag == tag_colour)
                value = colour;
            else
                // A brush that fills nothing may still carry a colour (a separator's).
                value = QBrush(colour, style == Qt::NoBrush ? Qt::NoBrush : Qt::SolidPattern);
            return true;
        }
        case tag_length: {
            QTextLength v;
            if (!length(v))
                return false;
            value = QVariant::fromValue(v);
            return true;
        }
        case tag_length_list: {
            quint32 n = 0;
            if (!count(n, 9))
                return false;
            QList<QTextLength> list;
            for (quint32 i = 0; i < n; ++i) {
                QTextLength item;
                if (!length(item))
                    return false;
                list.append(item);
            }
            value = QVariant::fromValue(list);
            return true;
        }
        default:
            return false;
        }
    }

    // The value of a property of kind `tag` passed over: what propertyValue reads, unmade.
    bool skipValue(quint8 tag) {
        quint32 n = 0;
        switch (tag) {
        case tag_bool:
            return skip(1);
        case tag_integer:
        case tag_double:
            return skip(8);
        case tag_text:
            return u32(n) && skip(n);
        case tag_text_list:
            if (!count(n, 4))
                return false;
            for (quint32 i = 0; i < n; ++i) {
                quint32 size = 0;
                if (!u32(size) || !skip(size))
                    return false;
            }
            return true;
        case tag_brush:
            return skip(5);
        case tag_colour:
            return skip(4);
        case tag_length_list:
            if (!count(n, 9))
                return false;
            for (quint32 i = 0; i < n; ++i) {
                QTextLength item;
                if (!length(item))
                    return false;
            }
            return true;
        case tag_length: {
            QTextLength item;
            return length(item);
        }
        default:
            return false;
        }
    }

    // A format passed over, so that its bytes are known before it is made.
    bool skipFormat() {
        quint32 type = 0;
        quint32 n = 0;
        if (!u32(type) || !count(n, 5))
            return false;
        for (quint32 i = 0; i < n; ++i) {
            quint32 id = 0;
            quint8 tag = 0;
            if (!u32(id) || !u8(tag) || !skipValue(tag))
                return false;
        }
        return true;
    }

    // A format as read, with the forms its uses make of it, each made when first asked for.
    struct KnownFormat {
        QTextFormat read;
        std::optional<QTextBlockFormat> block;
        std::optional<QTextCharFormat> blockChar;
        std::optional<QTextCharFormat> fragment;
    };

    // A format as the paragraph, table or cell that read it holds it for as long as it uses
    // it: one of those kept, or one made for this use alone and held here, so that the
    // formats read meanwhile (a table's cells, before the table takes its own format again
    // at its end) cannot take its place.
    class HeldFormat {
    public:
        KnownFormat& operator*() { return m_kept ? *m_kept : m_own; }

    private:
        friend class Reader;
        KnownFormat* m_kept = nullptr;
        KnownFormat m_own;
    };

    // Reads a format into `held`.  A long document repeats a few formats many times over:
    // the same bytes make the same format, so a format met before is taken as it was made,
    // found by its bytes, rather than made again.  At most most_known_formats are kept so;
    // past them a format is made each time it is met, for its one use.
    bool format(HeldFormat& held) {
        const qsizetype start = m_pos;
        const bool skipped = skipFormat();
        const QByteArray bytes =
            QByteArray::fromRawData(m_bytes.constData() + start, skipped ? m_pos - start : 0);
        if (skipped) {
            if (const auto known = m_knownByBytes.constFind(bytes);
                known != m_knownByBytes.cend()) {
                held.m_kept = known.value();
                return true;
            }
        }
        m_pos = start;
        QTextFormat read;
        if (!readFormat(read))
            return false;
        if (m_known.size() < most_known_formats) {
            held.m_kept = &m_known.emplace_back(KnownFormat{read, {}, {}, {}});
            if (skipped && m_pos - start == bytes.size())
                m_knownByBytes.insert(bytes, held.m_kept);
        } else {
            held.m_kept = nullptr;
            held.m_own = {read, {}, {}, {}};
        }
        return true;
    }

    static const QTextBlockFormat& blockFormatOf(HeldFormat& held) {
        KnownFormat& known = *held;
        if (!known.block)
            known.block = rebuilt<QTextBlockFormat>(known.read);
        return *known.block;
    }
    static const QTextCharFormat& blockCharFormatOf(HeldFormat& held) {
        KnownFormat& known = *held;
        if (!known.blockChar)
            known.blockChar = rebuilt<QTextCharFormat>(known.read);
        return *known.blockChar;
    }
    static const QTextCharFormat& fragmentFormatOf(HeldFormat& held) {
        KnownFormat& known = *held;
        if (!known.fragment)
            known.fragment = fragmentFormat(known.read);
        return *known.fragment;
    }

    bool readFormat(QTextFormat& result) {
        quint32 type = 0;
        quint32 n = 0;
        if (!u32(type) || !count(n, 5))
            return false;
        result = QTextFormat(int(type));
        for (quint32 i = 0; i < n; ++i) {
            quint32 id = 0;
            quint8 tag = 0;
            QVariant value;
            if (!u32(id) || !u8(tag) || !propertyValue(tag, value))
                return false;
            if (id == QTextFormat::ObjectIndex)
                continue;
            if (tag == tag_length_list)
                result.setProperty(int(id), value.value<QList<QTextLength>>());
            else
                result.setProperty(int(id), value);
        }
        document_bounds::hold(result);
        if (result.hasProperty(QTextFormat::FontFamilies) &&
            !m_families.admit(result.toCharFormat().fontFamilies().toStringList().join(u','))) {
            result.clearProperty(QTextFormat::FontFamilies);
            result.clearProperty(QTextFormat::FontFamily);
        }
        return true;
    }

    // `cursor`: where the paragraph goes, or null for content that is read and left out.
    // `fresh`: the cursor's block is empty and takes the paragraph; `cellStart`: that block
    // begins a table cell, whose character format is the cell's own and is left alone.
    bool block(QTextCursor* cursor, bool& fresh, bool cellStart) {
        HeldFormat blockFormat;
        HeldFormat blockCharFormat;
        quint32 n = 0;
        if (!format(blockFormat) || !format(blockCharFormat) || !count(n, 12))
            return false;
        if (cursor && fresh) {
            cursor->setBlockFormat(blockFormatOf(blockFormat));
            if (!cellStart)
                cursor->setBlockCharFormat(blockCharFormatOf(blockCharFormat));
        } else if (cursor) {
            cursor->insertBlock(blockFormatOf(blockFormat), blockCharFormatOf(blockCharFormat));
        }
        fresh = false;
        for (quint32 i = 0; i < n; ++i) {
            HeldFormat charFormat;
            QString fragment;
            if (!format(charFormat) || !text(fragment))
                return false;
            if (cursor && !fragment.isEmpty())
                cursor->insertText(fragment, fragmentFormatOf(charFormat));
        }
        return true;
    }

    // Rows and columns past the bounds are read and left out, and so is a whole table, with
    // everything in it, that is left out or stands in a cell left out (`cursor` null).  A
    // table nested deeper than a sign shows is read as its cells' paragraphs, one cell after
    // the other, at the cursor.
    bool table(QTextCursor* cursor, bool& fresh, int depth, bool cellStart) {
        quint32 rows = 0, columns = 0, cells = 0;
        HeldFormat readTableFormat;
        if (depth >= max_file_table_depth || !u32(rows) || !u32(columns) || rows == 0 ||
            columns == 0 || !format(readTableFormat) || !count(cells, 25) ||
            quint64(cells) > quint64(rows) * columns)
            return false;
        const bool flattened = cursor && depth >= document_bounds::max_table_depth;
        m_flattened = m_flattened || flattened;
        constexpr quint32 most = std::numeric_limits<int>::max();
        const QSize kept = cursor && !flattened
                               ? m_tables.take(int(qMin(rows, most)), int(qMin(columns, most)))
                               : QSize();
        // Rows and columns are added as the cells read reach them: a file of a few cells may
        // declare millions of rows and columns, and rows built only to be removed cost a
        // layout of the table each; columns that no cell reaches cost as much, over every row.
        QTextTable* table =
            kept.isEmpty() ? nullptr
                           : cursor->insertTable(1, 1, tableFormat((*readTableFormat).read, 1));
        struct Merge {
            int row, column, rowSpan, columnSpan;
        };
        QList<Merge> merges;
        int rowsReached = 1; // of those kept, the rows and columns the cells read reach
        int columnsReached = 1;
        int rowsBegun = 1; // the rows that cells read begin in
        for (quint32 i = 0; i < cells; ++i) {
            quint32 row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            HeldFormat readCellFormat;
            if (!u32(row) || !u32(column) || !u32(rowSpan) || !u32(columnSpan) || row >= rows ||
                column >= columns || !format(readCellFormat))
                return false;
            const bool shown =
                table && row < quint32(kept.height()) && column < quint32(kept.width());
            if (flattened) {
                if (!content(cursor, fresh, depth + 1, cellStart && i == 0))
                    return false;
                continue;
            }
            QTextCursor cellCursor;
            if (shown) {
                if (int(row) >= table->rows())
                    table->appendRows(int(row) + 1 - table->rows());
                if (int(column) >= table->columns())
                    table->appendColumns(int(column) + 1 - table->columns());
                QTextTableCell cell = table->cellAt(int(row), int(column));
                cell.setFormat(cellFormat((*readCellFormat).read));
                cellCursor = cell.firstCursorPosition();
            }
            bool cellFresh = true;
            if (!content(shown ? &cellCursor : nullptr, cellFresh, depth + 1, true))
                return false;
            rowsReached = int(
                qMax<quint64>(rowsReached, qMin<quint64>(quint64(row) + qMax<quint32>(1, rowSpan),
                                                         quint64(kept.height()))));
            rowsBegun = int(
                qMax<quint64>(rowsBegun, qMin<quint64>(quint64(row) + 1, quint64(kept.height()))));
            columnsReached = int(qMax<quint64>(
                columnsReached, qMin<quint64>(quint64(column) + qMax<quint32>(1, columnSpan),
                                              quint64(kept.width()))));
            if (shown && (rowSpan > 1 || columnSpan > 1))
                merges.append(
                    {int(row), int(column),
                     int(qBound<quint32>(1, rowSpan, quint32(kept.height()) - row)),
                     int(qBound<quint32>(1, columnSpan, quint32(kept.width()) - column))});
        }
        // Rows and columns that no cell read reaches are declared, not written: a file of a
        // few cells declaring four million rows is not five hundred empty rows, nor one cell
        // spanning rows of a table declaring thousands of millions of columns 255 columns.
        // Rows below every cell's first that only spans reach hold no cell of their own, and
        // each costs the layout a row: as many are kept as rows that cells begin in, and a
        // few more for the whole document (an editor's table of many rows merged whole), and
        // the rest left out as rows past the bounds are.
        const int spannedOnly = rowsReached - rowsBegun;
        if (spannedOnly > rowsBegun) {
            const int spared = qMin(spannedOnly - rowsBegun, m_spannedRowsLeft);
            if (table)
                m_spannedRowsLeft -= spared;
            if (rowsBegun + spared < spannedOnly) {
                rowsReached = 2 * rowsBegun + spared;
                m_spansCut = m_spansCut || table != nullptr;
            }
        }
        if (table) {
            if (table->rows() < rowsReached)
                table->appendRows(rowsReached - table->rows());
            if (table->columns() < columnsReached)
                table->appendColumns(columnsReached - table->columns());
            table->setFormat(tableFormat((*readTableFormat).read, columnsReached));
            m_tables.giveBack(kept.height() * kept.width() - rowsReached * columnsReached);
        }
        // Merged only once every cell is filled: a merge moves the cells it covers.
        for (const Merge& merge : merges)
            table->mergeCells(merge.row, merge.column, qMin(merge.rowSpan, rowsReached - merge.row),
                              merge.columnSpan);
        if (table) {
            *cursor = table->lastCursorPosition();
            cursor->movePosition(QTextCursor::NextBlock);
            fresh = true;
        }
        return true;
    }

    bool content(QTextCursor* cursor, bool& fresh, int depth, bool cellStart = false) {
        for (;; cellStart = false) {
            quint8 kind = 0;
            if (!u8(kind))
                return false;
            if (kind == 'Z')
                return true;
            if (kind == 'P') {
                if (!block(cursor, fresh, cellStart))
                    return false;
            } else if (kind == 'T') {
                if (!table(cursor, fresh, depth, cellStart))
                    return false;
            } else {
                return false;
            }
        }
    }

    bool pictures() {
        quint32 n = 0;
        if (!count(n, 8))
            return false;
        for (quint32 i = 0; i < n; ++i) {
            QString name;
            QByteArray png;
            QImage image;
            if (!text(name) || !bytes(png) || !image.loadFromData(png, "PNG"))
                return false;
            document_pictures::add(m_document, {name, image});
        }
        return true;
    }

    const QByteArray& m_bytes;
    QTextDocument& m_document;
    qsizetype m_pos = 0;
    document_bounds::TableBudget m_tables;
    document_fonts::FamilyBudget m_families;
    static constexpr std::size_t most_known_formats = 256;
    // A deque: the formats held point into it, and stay where they are as it grows.
    std::deque<KnownFormat> m_known;
    // Keys hold no copy: they point into m_bytes, which outlives the reader.
    QHash<QByteArray, KnownFormat*> m_knownByBytes;
    bool m_flattened = false; // tables nested too deep were read as paragraphs
    bool m_spansCut = false;  // rows only spans reached were left out
    // Rows only spans reach kept past as many as the rows cells begin in, for the document.
    int m_spannedRowsLeft = 64;
};

QByteArray encodePng(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

QByteArray write(const QTextDocument& document) {
    Writer writer;
    writer.out = signature;
    writer.out.append(char(current_version >> 8)).append(char(current_version & 0xFF));
    writer.content(document.rootFrame()->begin(), document.rootFrame()->end());
    const QList<DocumentPicture> pictures = document_pictures::collect(document);
    writer.u32(quint32(pictures.size()));
    for (const DocumentPicture& picture : pictures) {
        writer.text(picture.name);
        writer.bytes(encodePng(picture.image));
    }
    return writer.out;
}

bool read(const QByteArray& bytes, QTextDocument& document, bool& tablesCut, bool& fontsCut) {
    document.clear();
    tablesCut = false;
    fontsCut = false;
    if (!bytes.startsWith(signature))
        return false;
    Reader reader(bytes, document);
    if (reader.file()) {
        tablesCut = reader.tablesCut();
        fontsCut = reader.fontsCut();
        return true;
    }
    document.clear();
    return false;
}

bool read(const QByteArray& bytes, QTextDocument& document, bool& tablesCut) {
    bool fontsCut = false;
    return read(bytes, document, tablesCut, fontsCut);
}

bool read(const QByteArray& bytes, QTextDocument& document) {
    bool tablesCut = false;
    return read(bytes, document, tablesCut);
}

} // namespace rvt_format
