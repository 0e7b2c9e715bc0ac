#include "regions/richtext/rtf_reader.h"

#include "regions/richtext/document_bounds.h"
#include "regions/richtext/document_editing.h"
#include "regions/richtext/document_fonts.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int max_group_depth = 512;
constexpr int twips_per_pixel = 15;
constexpr int default_cell_width = 1440; // twips, for a cell its row does not define

enum class Destination { text, font_table, colour_table, picture, skipped };

// The kinds of text that the associated properties (\af \afs \ab \ai) are given for, as
// \loch, \hich and \dbch name them: single bytes below 0x80, single bytes from 0x80, and
// double-byte characters.  Under \rtlch or before any of them the associated properties
// describe right-to-left text, which the signs do not show.
enum class TextClass { low = 0, high = 1, double_byte = 2 };
enum class RunClass { none, right_to_left, low, high, double_byte };

struct AssociatedState {
    std::optional<int> font;
    std::optional<int> halfPoints;
    std::optional<bool> bold;
    std::optional<bool> italic;
    bool operator==(const AssociatedState&) const = default;
};

// Character properties as the groups set them; only what a group set is applied.
struct CharacterState {
    std::optional<int> font;
    std::optional<int> halfPoints;
    std::optional<int> colour;
    std::optional<int> background;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::array<AssociatedState, 3> associated; // by TextClass
    bool operator==(const CharacterState&) const = default;
};

// What a character format is made of, each property as it applies to one kind of text; a
// property not set is told apart from every value.
struct FormatKey {
    std::array<int, 11> fields{};
    bool operator==(const FormatKey&) const = default;
};

size_t qHash(const FormatKey& key, size_t seed = 0) {
    return qHashBits(key.fields.data(), sizeof key.fields, seed);
}

struct ParagraphState {
    std::optional<Qt::Alignment> alignment;
    std::optional<int> lineSpacing; // \sl, twips
    bool lineSpacingMultiple = false;
    std::optional<int> spaceBefore, spaceAfter, leftIndent, rightIndent, firstIndent;
    bool inTable = false;
    bool bottomBorder = false;             // \brdrb: a separator line
    std::optional<int> bottomBorderColour; // \brdrcf after \brdrb
};

struct GroupState {
    Destination destination = Destination::text;
    CharacterState character;
    ParagraphState paragraph;
    RunClass runClass = RunClass::none;
    int unicodeSkip = 1; // \uc
};

struct PictureState {
    QByteArray data;
    int goalWidth = 0, goalHeight = 0; // twips
    int scaleX = 100, scaleY = 100;
    bool supported = false;
};

struct FontTableEntry {
    int number = 0;
    QByteArray name;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code page of the document's \'hh bytes: \ansicpg names it; GBK when it is absent or 936.
class CodePage {
public:
    // The decoder is made once per code page: finding a converter by name costs far more
    // than decoding the short runs of a document.
    void select(int number) {
        QByteArray name = "GBK";
        LeadBytes leadBytes = LeadBytes::gbk;
        switch (number) {
        case 0:
        case 936:
            break;
        case 950:
            name = "Big5";
            break;
        case 949:
            name = "windows-949";
            break;
        case 932:
            name = "Shift_JIS";
            leadBytes = LeadBytes::shift_jis;
            break;
        case 65001:
            name = "UTF-8";
            leadBytes = LeadBytes::none;
            break;
        default:
            name = "windows-" + QByteArray::number(number);
            leadBytes = LeadBytes::none;
            break;
        }
        QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
        m_asciiAsIs = number == 0 || number == 936 || number == 950 || number == 949 ||
                      number == 65001 || (number >= 1250 && number <= 1258);
        if (!decoder.isValid()) {
            decoder = QStringDecoder("GBK", QStringConverter::Flag::Stateless);
            leadBytes = LeadBytes::gbk;
            m_asciiAsIs = true;
        }
        m_decoder = std::move(decoder);
        m_leadBytes = leadBytes;
    }

    QString decode(QByteArrayView bytes) const {
        // Most runs of a document are ASCII, which these code pages keep as it is.
        if (m_asciiAsIs && std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<uchar>(c) < 0x80; }))
            return QString::fromLatin1(bytes);
        return m_decoder.decode(bytes);
    }

    // True when `byte` opens a character of two bytes.
    bool isLeadByte(uchar byte) const {
        switch (m_leadBytes) {
        case LeadBytes::gbk:
            return byte >= 0x81 && byte <= 0xFE;
        case LeadBytes::shift_jis:
            return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case LeadBytes::none:
            break;
        }
        return false;
    }

private:
    enum class LeadBytes { none, gbk, shift_jis };
    LeadBytes m_leadBytes = LeadBytes::gbk;
    bool m_asciiAsIs = true;
    mutable QStringDecoder m_decoder{"GBK", QStringConverter::Flag::Stateless};
};

TextClass classOfCharacter(char16_t unit) {
    if (unit < 0x80)
        return TextClass::low;
    if (unit >= 0x2E80 || QChar::isSurrogate(unit))
        return TextClass::double_byte;
    return TextClass::high;
}

// Shorter words first, words of one length in byte order.  Every control word of a document
// is looked up, so a few comparisons, most of them of lengths alone, beat hashing each one.
constexpr bool lengthThenBytes(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> lookupOrder(std::array<std::string_view, N> words) {
    std::sort(words.begin(), words.end(), lengthThenBytes);
    return words;
}

// Whether `word` is one of `sorted` (in lookupOrder).
template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& sorted) {
    return std::binary_search(sorted.begin(), sorted.end(), word, lengthThenBytes);
}

int boundedValue(std::string_view word, int value) {
    static constexpr auto lengths = lookupOrder(std::array<std::string_view, 17>{
        "brdrw", "cellx", "clwWidth", "fi", "li", "pichgoal", "picwgoal", "ri", "sa", "sb", "sl",
        "trgaph", "trleft", "trpaddl", "trrh", "trspdl", "trwWidth"});
    return isOneOf(word, lengths) ? document_bounds::twips(value) : value;
}

bool isSkippedDestination(std::string_view word) {
    static constexpr auto words = lookupOrder(std::array<std::string_view, 31>{
        "annotation", "bkmkend",    "bkmkstart",    "colorschememapping",
        "datastore",  "filetbl",    "fldinst",      "footer",
        "footerf",    "footerl",    "footerr",      "footnote",
        "generator",  "header",     "headerf",      "headerl",
        "headerr",    "info",       "latentstyles", "listoverridetable",
        "listtable",  "nonshppict", "objdata",      "pntext",
        "pntxta",     "pntxtb",     "revtbl",       "rsidtbl",
        "stylesheet", "themedata",  "xmlnstbl"});
    return isOneOf(word, words);
}

// A byte that stands for itself in text: no group, control or line end.
bool isPlainText(char c) {
    return c != '{' && c != '}' && c != '\\' && c != '\r' && c != '\n';
}

class Parser {
public:
    explicit Parser(const QByteArray& bytes) : m_bytes(bytes) {}

    // `tablesCut`: whether rows or columns of tables were left out.
    // Whether text named a font family past the document's bound (document_fonts).
    bool fontsCut() const { return m_families.cut(); }

    bool run(QList<RtfItem>& items, bool& tablesCut) {
        m_groups.append(GroupState());
        while (m_pos < m_bytes.size()) {
            const char c = m_bytes[m_pos++];
            if (c == '{') {
                flushBytes();
                if (m_groups.size() >= max_group_depth)
                    return false;
                m_groups.append(m_groups.last());
                m_skipRemaining = 0;
            } else if (c == '}') {
                flushBytes();
                if (closeGroup())
                    break;
            } else if (c == '\\') {
                readControl();
            } else if (c == '\r' || c == '\n') {
                continue;
            } else if (m_skipRemaining == 0 && state().destination == Destination::text) {
                // Plain text is taken a stretch at a time.
                const qsizetype start = m_pos - 1;
                while (m_pos < m_bytes.size() && isPlainText(m_bytes[m_pos]))
                    ++m_pos;
                m_pendingBytes.append(m_bytes.constData() + start, size_t(m_pos - start));
            } else {
                textByte(c);
            }
        }
        flushBytes();
        // A file may end right after its last table row, still inside the row's paragraph
        // properties: that ends no further row.
        const bool rowEnded = m_rowCells.isEmpty() && m_cellParagraphs.isEmpty();
        if (!(state().paragraph.inTable && rowEnded && m_paragraph.runs.isEmpty()))
            finishParagraph(false);
        flushTable();
        items = m_items;
        tablesCut = m_tablesCut;
        return true;
    }

private:
    GroupState& state() { return m_groups.last(); }

    // Closes the innermost group; true when that was the document's group ("{\rtf1 ..."),
    // which ends the file: what follows it is not read.
    bool closeGroup() {
        const Destination closing = state().destination;
        if (m_groups.size() <= 2)
            return true;
        const Destination outer = m_groups[m_groups.size() - 2].destination;
        if (closing == Destination::picture && outer != Destination::picture)
            finishPicture();
        if (closing == Destination::font_table && outer != Destination::font_table)
            finishFontEntry();
        m_groups.removeLast();
        m_skipRemaining = 0;
        return false;
    }

    void readControl() {
        if (m_pos >= m_bytes.size())
            return;
        const char c = m_bytes[m_pos];
        if (c == '\'') {
            ++m_pos;
            const int high = m_pos < m_bytes.size() ? hexValue(m_bytes[m_pos]) : -1;
            const int low = m_pos + 1 < m_bytes.size() ? hexValue(m_bytes[m_pos + 1]) : -1;
            if (high < 0 || low < 0) {
                m_pos += high >= 0 ? 1 : 0; // a cut-off escape yields no character
                return;
            }
            m_pos += 2;
            textByte(static_cast<char>(high * 16 + low));
            return;
        }
        if (!isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        // The word is read where it stands in the file: every control word is compared with
        // many names, so it is neither copied nor measured again for each of them.
        const qsizetype wordStart = m_pos;
        while (m_pos < m_bytes.size() && isalpha(static_cast<unsigned char>(m_bytes[m_pos])) &&
               m_pos - wordStart < 32)
            ++m_pos;
        const std::string_view word(m_bytes.constData() + wordStart, size_t(m_pos - wordStart));
        std::optional<int> parameter;
        bool negative = false;
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_bytes.size() && isdigit(static_cast<unsigned char>(m_bytes[m_pos]))) {
            if (digits < 10)
                value = value * 10 + (m_bytes[m_pos] - '0');
            ++digits;
            ++m_pos;
        }
        if (digits > 0) {
            value = qMin<qint64>(value, std::numeric_limits<int>::max());
            parameter = static_cast<int>(negative ? -value : value);
        }
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ')
            ++m_pos;
        flushBytes();
        controlWord(word, parameter);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textByte(c);
            break;
        case '~':
            flushBytes();
            appendText(QString(QChar(0x00A0)), TextClass::high);
            break;
        case '_':
            textByte('-');
            break;
        case '*':
            m_ignorableNext = true;
            break;
        case '\r':
        case '\n':
            flushBytes();
            controlWord("par", std::nullopt);
            break;
        default:
            break;
        }
    }

    void controlWord(std::string_view word, std::optional<int> parameter) {
        const bool ignorable = m_ignorableNext;
        m_ignorableNext = false;
        const int value = boundedValue(word, parameter.value_or(1));
        GroupState& s = state();
        if (word == "bin") {
            binaryData(value);
            return;
        }
        if (s.destination == Destination::skipped)
            return;
        if (word == "u") {
            const auto unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
            appendText(QString(QChar(unit)), classOfCharacter(unit));
            m_skipRemaining = s.unicodeSkip;
            return;
        }
        m_skipRemaining = 0;
        if (destinationWord(word, ignorable))
            return;
        if (s.destination == Destination::picture) {
            pictureWord(word, value);
            return;
        }
        if (s.destination == Destination::font_table) {
            if (word == "f") {
                finishFontEntry();
                m_font.number = value;
            }
            return;
        }
        if (s.destination == Destination::colour_table) {
            if (word == "red")
                m_colour.setRed(qBound(0, value, 255));
            else if (word == "green")
                m_colour.setGreen(qBound(0, value, 255));
            else if (word == "blue")
                m_colour.setBlue(qBound(0, value, 255));
            else
                return;
            m_colourSeen = true;
            return;
        }
        if (word == "uc")
            s.unicodeSkip = qBound(0, value, 8);
        else if (word == "ansicpg")
            m_codePage.select(value);
        else if (word == "deff")
            m_defaultFont = value;
        else if (!characterWord(word, parameter, value) && !paragraphWord(word, value) &&
                 !tableWord(word, value))
            textWord(word);
    }

    // Words that open a destination; true when the word was one.
    bool destinationWord(std::string_view word, bool ignorable) {
        GroupState& s = state();
        if (word == "fonttbl") {
            s.destination = Destination::font_table;
        } else if (word == "colortbl") {
            s.destination = Destination::colour_table;
            m_colour = QColor(0, 0, 0);
            m_colourSeen = false;
        } else if (word == "pict") {
            s.destination = Destination::picture;
            m_picture = PictureState();
        } else if (word == "shppict" || word == "fldrslt" || word == "rtf") {
            // Contents that are read as they stand.
        } else if (isSkippedDestination(word) || ignorable) {
            s.destination = Destination::skipped;
        } else {
            return false;
        }
        return true;
    }

    void pictureWord(std::string_view word, int value) {
        if (word == "pngblip" || word == "jpegblip")
            m_picture.supported = true;
        else if (word == "picwgoal")
            m_picture.goalWidth = value;
        else if (word == "pichgoal")
            m_picture.goalHeight = value;
        else if (word == "picscalex")
            m_picture.scaleX = value;
        else if (word == "picscaley")
            m_picture.scaleY = value;
    }

    // \binN: N bytes of raw data follow, a picture's own or skipped wherever they stand.
    void binaryData(int length) {
        const qsizetype available = qMin<qsizetype>(qMax(0, length), m_bytes.size() - m_pos);
        if (state().destination == Destination::picture)
            m_picture.data.append(m_bytes.mid(m_pos, available));
        m_pos += available;
    }

    bool characterWord(std::string_view word, std::optional<int> parameter, int value) {
        CharacterState& c = state().character;
        if (word == "plain")
            c = CharacterState();
        else if (word == "f")
            c.font = value;
        else if (word == "fs")
            c.halfPoints = parameter ? qBound(1, value, 3276) : 24;
        else if (word == "cf")
            c.colour = value;
        else if (word == "cb" || word == "highlight" || word == "chcbpat")
            c.background = value;
        else if (word == "b")
            c.bold = value != 0;
        else if (word == "i")
            c.italic = value != 0;
        else if (word == "ul")
            c.underline = value != 0;
        else if (word == "ulnone")
            c.underline = false;
        else
            return associatedWord(word, value);
        return true;
    }

    // \loch \hich \dbch say which kind of text the associated properties that follow
    // describe; \rtlch and \ltrch turn them to right-to-left text.
    bool associatedWord(std::string_view word, int value) {
        GroupState& s = state();
        if (word == "loch")
            s.runClass = RunClass::low;
        else if (word == "hich")
            s.runClass = RunClass::high;
        else if (word == "dbch")
            s.runClass = RunClass::double_byte;
        else if (word == "rtlch")
            s.runClass = RunClass::right_to_left;
        else if (word == "ltrch")
            s.runClass = RunClass::none;
        else if (word != "af" && word != "afs" && word != "ab" && word != "ai")
            return false;
        else if (AssociatedState* a = associatedOfRun())
            setAssociated(*a, word, value);
        return true;
    }

    AssociatedState* associatedOfRun() {
        GroupState& s = state();
        switch (s.runClass) {
        case RunClass::low:
            return &s.character.associated[int(TextClass::low)];
        case RunClass::high:
            return &s.character.associated[int(TextClass::high)];
        case RunClass::double_byte:
            return &s.character.associated[int(TextClass::double_byte)];
        case RunClass::none:
        case RunClass::right_to_left:
            break;
        }
        return nullptr;
    }

    static void setAssociated(AssociatedState& a, std::string_view word, int value) {
        if (word == "af")
            a.font = value;
        else if (word == "afs")
            a.halfPoints = qBound(1, value, 3276);
        else if (word == "ab")
            a.bold = value != 0;
        else if (word == "ai")
            a.italic = value != 0;
    }

    bool paragraphWord(std::string_view word, int value) {
        ParagraphState& p = state().paragraph;
        if (word == "pard")
            p = ParagraphState();
        else if (word == "ql")
            p.alignment = Qt::AlignLeft;
        else if (word == "qc")
            p.alignment = Qt::AlignHCenter;
        else if (word == "qr")
            p.alignment = Qt::AlignRight;
        else if (word == "qj")
            p.alignment = Qt::AlignJustify;
        else if (word == "sl")
            p.lineSpacing = value;
        else if (word == "slmult")
            p.lineSpacingMultiple = value != 0;
        else if (word == "sb")
            p.spaceBefore = value;
        else if (word == "sa")
            p.spaceAfter = value;
        else if (word == "li")
            p.leftIndent = value;
        else if (word == "ri")
            p.rightIndent = value;
        else if (word == "fi")
            p.firstIndent = value;
        else if (word == "intbl")
            p.inTable = true;
        else if (word == "brdrb") {
            p.bottomBorder = true;
            m_borderTarget = BorderTarget::paragraph;
        } else if (m_borderTarget == BorderTarget::paragraph && word.starts_with("brdr")) {
            // Of the border's style and width nothing is kept: a separator line is one pixel.
            if (word == "brdrcf")
                p.bottomBorderColour = value;
        } else if (word == "par")
            finishParagraph(true);
        else
            return false;
        return true;
    }

    bool tableWord(std::string_view word, int value) {
        if (word == "trowd") {
            m_cellDefinitions.clear();
            m_nextCell = RtfCell();
            m_rowLeft = 0;
            m_rowHeight = 0;
            m_rowFormat = QTextTableFormat();
            m_rowFormat.setBorder(0);
            m_rowFormat.setCellSpacing(0);
            m_rowFormat.setCellPadding(0);
            m_borderTarget = BorderTarget::none;
        } else if (word == "cellx") {
            m_nextCell.left =
                m_cellDefinitions.isEmpty() ? m_rowLeft : m_cellDefinitions.last().right;
            // An edge that does not pass the cell's left one (edges written going down, or
            // left of the row) would place the cell among columns of its own, those between
            // beside it left empty in every row: the cell takes a column of its own after its
            // left edge, as a cell the row does not define does.
            m_nextCell.right =
                value > m_nextCell.left ? value : m_nextCell.left + default_cell_width;
            if (m_cellDefinitions.size() < document_bounds::max_table_columns)
                m_cellDefinitions.append(m_nextCell);
            else
                m_tablesCut = true;
            m_nextCell = RtfCell();
        } else if (word == "cell") {
            finishParagraph(false);
            finishCell();
        } else if (word == "row") {
            finishRow();
        } else if (!cellWord(word, value) && !rowWord(word, value)) {
            return false;
        }
        return true;
    }

    bool cellWord(std::string_view word, int value) {
        RtfCell& cell = m_nextCell;
        if (word == "clvertalt")
            cell.format.setVerticalAlignment(QTextCharFormat::AlignTop);
        else if (word == "clvertalc")
            cell.format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (word == "clvertalb")
            cell.format.setVerticalAlignment(QTextCharFormat::AlignBottom);
        else if (word == "clcbpat" && colourAt(value).isValid())
            cell.format.setBackground(colourAt(value));
        else if (word == "clmgf")
            cell.mergesRight = true;
        else if (word == "clmrg")
            cell.mergedLeft = true;
        else if (word == "clvmgf")
            cell.mergesDown = true;
        else if (word == "clvmrg")
            cell.mergedUp = true;
        else if (word == "clwWidth")
            m_nextCell.preferredWidth = value;
        else if (word == "clftsWidth")
            m_nextCell.preferredKind = value;
        else if (word.starts_with("clbrdr"))
            m_borderTarget = BorderTarget::cell;
        else
            return false;
        return true;
    }

    bool rowWord(std::string_view word, int value) {
        if (word.starts_with("trbrdr")) {
            m_borderTarget = BorderTarget::table;
        } else if (word == "brdrw" && m_borderTarget != BorderTarget::none) {
            // Word processors draw hairlines under a pixel wide: the sign shows them as one.
            m_rowFormat.setBorder(value > 0 ? qMax(1.0, value / double(twips_per_pixel)) : 0);
        } else if (word == "brdrcf" && m_borderTarget != BorderTarget::none &&
                   colourAt(value).isValid()) {
            m_rowFormat.setBorderBrush(colourAt(value));
        } else if (word == "brdrs" && m_borderTarget != BorderTarget::none) {
            m_rowFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        } else if (word == "brdrdash" && m_borderTarget != BorderTarget::none) {
            m_rowFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
        } else if (word == "brdrdot" && m_borderTarget != BorderTarget::none) {
            m_rowFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Dotted);
        } else if (word == "brdrnone" && m_borderTarget != BorderTarget::none) {
            m_rowFormat.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        } else if (word == "trpaddl" || word == "trgaph") {
            m_rowFormat.setCellPadding(qMax(0, value) / double(twips_per_pixel));
        } else if (word == "trspdl") {
            m_rowFormat.setCellSpacing(qMax(0, value) / double(twips_per_pixel));
        } else if (word == "trcbpat" && colourAt(value).isValid()) {
            m_rowFormat.setBackground(colourAt(value));
        } else if (word == "trleft") {
            m_rowLeft = value;
        } else if (word == "trrh") {
            m_rowHeight = value;
        } else if (word == "trwWidth") {
            m_tableWidth = value;
        } else if (word == "trftsWidth") {
            m_tableWidthKind = value;
        } else if (word == "trqc") {
            m_rowFormat.setAlignment(Qt::AlignHCenter);
        } else if (word == "trqr") {
            m_rowFormat.setAlignment(Qt::AlignRight);
        } else {
            return false;
        }
        return true;
    }

    void textWord(std::string_view word) {
        struct NamedCharacter {
            std::string_view word;
            char16_t character;
        };
        static constexpr NamedCharacter characters[] = {
            {"line", 0x2028},   {"tab", u'\t'},        {"emdash", 0x2014},
            {"endash", 0x2013}, {"bullet", 0x2022},    {"lquote", 0x2018},
            {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
        for (const NamedCharacter& named : characters) {
            if (named.word == word) {
                appendText(QString(QChar(named.character)), TextClass::high);
                return;
            }
        }
    }

    void textByte(char c) {
        if (m_skipRemaining > 0) {
            --m_skipRemaining;
            return;
        }
        switch (state().destination) {
        case Destination::text:
            m_pendingBytes.push_back(c);
            break;
        case Destination::font_table:
            if (c == ';')
                finishFontEntry();
            else
                m_font.name.append(c);
            break;
        case Destination::colour_table:
            if (c == ';') {
                // An entry without components is the automatic colour.
                m_colours.append(m_colourSeen ? m_colour : QColor());
                m_formats.clear();
                m_colour = QColor(0, 0, 0);
                m_colourSeen = false;
            }
            break;
        case Destination::picture:
            if (hexValue(c) >= 0)
                m_pictureHex.append(c);
            break;
        case Destination::skipped:
            break;
        }
    }

    // Decodes the bytes gathered so far in runs of one kind of text each.
    void flushBytes() {
        if (m_pendingBytes.empty())
            return;
        // Decoded where they stand; the buffer keeps its room for the next run of bytes.
        const QByteArrayView bytes(m_pendingBytes);
        qsizetype start = 0;
        TextClass runClass = TextClass::low;
        for (qsizetype i = 0; i < bytes.size();) {
            const auto byte = static_cast<uchar>(bytes[i]);
            const bool pair = m_codePage.isLeadByte(byte) && i + 1 < bytes.size();
            const TextClass cls = pair          ? TextClass::double_byte
                                  : byte < 0x80 ? TextClass::low
                                                : TextClass::high;
            if (cls != runClass && i > start) {
                appendText(m_codePage.decode(bytes.sliced(start, i - start)), runClass);
                start = i;
            }
            runClass = cls;
            i += pair ? 2 : 1;
        }
        appendText(m_codePage.decode(bytes.sliced(start)), runClass);
        m_pendingBytes.clear();
    }

    void finishFontEntry() {
        const QString name = m_codePage.decode(m_font.name).trimmed();
        if (!name.isEmpty()) {
            m_fonts.insert(m_font.number, name);
            m_formats.clear();
        }
        m_font = FontTableEntry();
    }

    void finishPicture() {
        QByteArray data = m_picture.data;
        if (!m_pictureHex.isEmpty()) {
            if (m_pictureHex.size() % 2)
                m_pictureHex.chop(1);
            data.append(QByteArray::fromHex(m_pictureHex));
        }
        m_pictureHex.clear();
        if (!m_picture.supported)
            return;
        QImage image;
        if (!image.loadFromData(data))
            return;
        RtfRun run;
        run.picture = image;
        run.format = charFormat(m_groups[m_groups.size() - 2].character, TextClass::low);
        if (m_picture.goalWidth > 0 && m_picture.goalHeight > 0)
            run.pictureSize = QSizeF(
                document_bounds::length(m_picture.goalWidth * qBound(1, m_picture.scaleX, 1000) /
                                        (100.0 * twips_per_pixel)),
                document_bounds::length(m_picture.goalHeight * qBound(1, m_picture.scaleY, 1000) /
                                        (100.0 * twips_per_pixel)));
        m_paragraph.runs.append(run);
    }

    QColor colourAt(int index) const {
        return index >= 0 && index < m_colours.size() ? m_colours[index] : QColor();
    }

    // The format of text of kind `cls`: its associated properties where the document gives
    // them, the plain ones otherwise.
    // A document's runs take a few formats many times over: each is made once, and made again
    // only when the font or colour table has grown since.
    QTextCharFormat charFormat(const CharacterState& c, TextClass cls) const {
        const AssociatedState& a = c.associated[int(cls)];
        // Text that names no font is in the document's default font, looked up here rather
        // than at \deff: the font table is read after it.
        const std::optional<int> font = a.font ? a.font : c.font ? c.font : m_defaultFont;
        const std::optional<int> halfPoints = a.halfPoints ? a.halfPoints : c.halfPoints;
        const std::optional<bool> bold = a.bold ? a.bold : c.bold;
        const std::optional<bool> italic = a.italic ? a.italic : c.italic;
        const auto number = [](const std::optional<int>& value) { return value.value_or(0); };
        const auto flag = [](const auto& value) { return value ? 1 + int(*value != 0) : 0; };
        const FormatKey key{{flag(font), number(font), flag(halfPoints), number(halfPoints),
                             flag(c.colour), number(c.colour), flag(c.background),
                             number(c.background), flag(bold), flag(italic), flag(c.underline)}};
        if (const auto known = m_formats.constFind(key); known != m_formats.cend())
            return known.value();
        if (m_formats.size() >= most_kept_formats)
            m_formats.clear();
        return m_formats.insert(key, makeCharFormat(font, halfPoints, c, bold, italic)).value();
    }

    QTextCharFormat makeCharFormat(const std::optional<int>& font,
                                   const std::optional<int>& halfPoints, const CharacterState& c,
                                   const std::optional<bool>& bold,
                                   const std::optional<bool>& italic) const {
        QTextCharFormat format;
        if (font && m_fonts.contains(*font) && m_families.admit(m_fonts.value(*font)))
            format.setFontFamilies({m_fonts.value(*font)});
        if (halfPoints)
            format.setFontPointSize(*halfPoints / 2.0);
        if (c.colour) {
            const QColor colour = colourAt(*c.colour);
            if (colour.isValid())
                format.setForeground(colour);
        }
        if (c.background) {
            const QColor colour = colourAt(*c.background);
            if (colour.isValid())
                format.setBackground(colour);
        }
        if (bold)
            format.setFontWeight(*bold ? QFont::Bold : QFont::Normal);
        if (italic)
            format.setFontItalic(*italic);
        if (c.underline)
            format.setFontUnderline(*c.underline);
        return format;
    }

    QTextBlockFormat blockFormat(const ParagraphState& p) const {
        QTextBlockFormat format;
        if (p.alignment)
            format.setAlignment(*p.alignment);
        if (p.lineSpacing && *p.lineSpacing != 0) {
            if (p.lineSpacingMultiple)
                format.setLineHeight(*p.lineSpacing * 100.0 / 240.0,
                                     QTextBlockFormat::ProportionalHeight);
            else if (*p.lineSpacing < 0)
                format.setLineHeight(-*p.lineSpacing / double(twips_per_pixel),
                                     QTextBlockFormat::FixedHeight);
            else
                format.setLineHeight(*p.lineSpacing / double(twips_per_pixel),
                                     QTextBlockFormat::MinimumHeight);
        }
        if (p.spaceBefore)
            format.setTopMargin(*p.spaceBefore / double(twips_per_pixel));
        if (p.spaceAfter)
            format.setBottomMargin(*p.spaceAfter / double(twips_per_pixel));
        if (p.leftIndent)
            format.setLeftMargin(*p.leftIndent / double(twips_per_pixel));
        if (p.rightIndent)
            format.setRightMargin(*p.rightIndent / double(twips_per_pixel));
        if (p.firstIndent)
            format.setTextIndent(*p.firstIndent / double(twips_per_pixel));
        if (p.bottomBorder)
            document_editing::makeSeparator(
                format, p.bottomBorderColour ? colourAt(*p.bottomBorderColour) : QColor());
        return format;
    }

    void appendText(const QString& text, TextClass cls) {
        if (text.isEmpty() || state().destination != Destination::text ||
            (state().paragraph.inTable && tableFull()))
            return;
        const CharacterState& c = state().character;
        // Text of another class joins the run when its format would be the same.
        if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().picture.isNull() &&
            m_lastRunState == c &&
            (m_lastRunClass == cls ||
             c.associated[int(m_lastRunClass)] == c.associated[int(cls)])) {
            m_paragraph.runs.last().text += text;
            return;
        }
        RtfRun run;
        run.format = charFormat(c, cls);
        run.text = text;
        m_paragraph.runs.append(run);
        m_lastRunState = c;
        m_lastRunClass = cls;
    }

    // Ends the paragraph being read; `explicitEnd` is true for \par.
    void finishParagraph(bool explicitEnd) {
        const ParagraphState& p = state().paragraph;
        const bool inCell = p.inTable || (!explicitEnd && !m_rowCells.isEmpty());
        if (!inCell || !tableFull()) {
            m_paragraph.format = blockFormat(p);
            m_paragraph.markFormat = charFormat(state().character, TextClass::low);
        }
        if (inCell) {
            m_cellParagraphs.append(m_paragraph);
        } else {
            flushTable();
            RtfItem item;
            item.paragraph = m_paragraph;
            m_items.append(item);
        }
        m_paragraph = RtfParagraph();
        m_lastRunState = CharacterState();
    }

    void finishCell() {
        RtfCell cell;
        cell.paragraphs = m_cellParagraphs;
        m_cellParagraphs.clear();
        if (m_rowCells.size() < document_bounds::max_table_columns)
            m_rowCells.append(cell);
        else
            m_tablesCut = true;
    }

    // Whether rows read now are past the bounds: they are left out as they are read, their
    // text unkept, so that a file of a hundred thousand rows costs no more than its reading.
    bool tableFull() const {
        return m_table.rows.size() >= document_bounds::max_table_rows ||
               m_documentCells >= document_bounds::max_table_cells;
    }

    void finishRow() {
        if (!m_cellParagraphs.isEmpty())
            finishCell();
        if (tableFull() || m_documentCells + m_rowCells.size() > document_bounds::max_table_cells) {
            m_tablesCut = m_tablesCut || !m_rowCells.isEmpty();
            m_rowCells.clear();
            return;
        }
        RtfRow row;
        row.height = m_rowHeight;
        for (qsizetype i = 0; i < m_rowCells.size(); ++i) {
            RtfCell cell = i < m_cellDefinitions.size() ? m_cellDefinitions[i] : RtfCell();
            if (i >= m_cellDefinitions.size()) {
                // A cell the row did not define: a column of its own after the last edge.
                cell.left = row.cells.isEmpty() ? m_rowLeft : row.cells.last().right;
                cell.right = cell.left + default_cell_width;
            }
            cell.paragraphs = m_rowCells[i].paragraphs;
            row.cells.append(cell);
        }
        m_rowCells.clear();
        if (row.cells.isEmpty())
            return;
        if (m_table.rows.isEmpty())
            startTable();
        m_documentCells += row.cells.size();
        m_table.rows.append(row);
    }

    void startTable() {
        m_table.format = m_rowFormat;
        // Cells without spacing between them share their border lines.  Without a border
        // there is no line to share, and Qt's layout looks at every cell's neighbours for
        // their borders several times over: rows of cells took twice as long to lay out.
        if (m_table.format.cellSpacing() <= 0 && m_table.format.border() > 0)
            m_table.format.setBorderCollapse(true);
        if (m_tableWidthKind == 2 && m_tableWidth > 0)
            m_table.format.setWidth(
                QTextLength(QTextLength::PercentageLength, qMin(100.0, m_tableWidth / 50.0)));
        else if (m_tableWidthKind == 3 && m_tableWidth > 0)
            m_table.format.setWidth(
                QTextLength(QTextLength::FixedLength, m_tableWidth / double(twips_per_pixel)));
    }

    void flushTable() {
        if (!m_rowCells.isEmpty() || !m_cellParagraphs.isEmpty())
            finishRow();
        if (m_table.rows.isEmpty())
            return;
        RtfItem item;
        item.isTable = true;
        item.table = m_table;
        m_items.append(item);
        m_table = RtfTable();
        m_tableWidth = 0;
        m_tableWidthKind = 0;
    }

    enum class BorderTarget { none, table, cell, paragraph };

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    CodePage m_codePage;
    QList<GroupState> m_groups;
    bool m_ignorableNext = false;
    int m_skipRemaining = 0;
    std::string m_pendingBytes; // a byte at a time: appended inline, which QByteArray is not
    QByteArray m_pictureHex;

    QMap<int, QString> m_fonts;
    std::optional<int> m_defaultFont; // \deff
    mutable document_fonts::FamilyBudget m_families;
    static constexpr qsizetype most_kept_formats = 1024;
    mutable QHash<FormatKey, QTextCharFormat> m_formats; // by what they are made of
    FontTableEntry m_font;
    QList<QColor> m_colours;
    QColor m_colour;
    bool m_colourSeen = false;
    PictureState m_picture;

    RtfParagraph m_paragraph;
    CharacterState m_lastRunState;
    TextClass m_lastRunClass = TextClass::low;
    QList<RtfItem> m_items;

    QList<RtfCell> m_cellDefinitions; // of the row being read, without their paragraphs
    RtfCell m_nextCell;
    int m_rowLeft = 0, m_rowHeight = 0;
    QTextTableFormat m_rowFormat;
    BorderTarget m_borderTarget = BorderTarget::none;
    int m_tableWidth = 0, m_tableWidthKind = 0;
    QList<RtfParagraph> m_cellParagraphs;
    QList<RtfCell> m_rowCells;
    RtfTable m_table;
    qsizetype m_documentCells = 0; // cells of the rows kept in all tables
    bool m_tablesCut = false;
};

} // namespace

bool RtfReader::read(const QByteArray& bytes, QTextDocument& document) {
    document.clear();
    m_tablesCut = false;
    if (!bytes.startsWith("{\\rtf"))
        return false;
    m_fontsCut = false;
    QList<RtfItem> items;
    Parser parser(bytes);
    if (!parser.run(items, m_tablesCut))
        return false;
    m_fontsCut = parser.fontsCut();
    if (build_rtf_document(items, document))
        m_tablesCut = true;
    return true;
}
