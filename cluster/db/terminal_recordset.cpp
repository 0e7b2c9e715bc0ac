/*
 * Turns the bytes of a persisted recordset into terminal records, or into a reason why they were
 * refused. The parser makes one forward pass: the schema section fills a set of declared field
 * names, then each row's attributes are checked against that set and stored through a table that
 * pairs column names with setters. A problem found at any depth is thrown as a refusal and caught
 * at a single place, which turns it into the result's error text, so a list with one bad row
 * yields no terminals. Reading from a file only adds a size-bounded load in front of the same
 * path.
 */
#include "cluster/db/terminal_recordset.h"

#include "platform/bounded_file.h"

#include <QSet>
#include <QXmlStreamReader>

#include <functional>

namespace {

// Elements are matched by namespace URI, so the prefixes a document binds to these URIs do not
// matter.
const QString schema_namespace = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString rowset_namespace = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString row_namespace = QStringLiteral("#RowsetSchema");

// Thrown out of the reader with the reason for refusing the file.
struct refusal {
    QString why;
};

// An attribute that is present but empty is refused, since an empty text does not convert; only a
// missing attribute stays NULL. " 42 " gives 42, "4x" throws. The returned optional always holds a
// value.
std::optional<qint64> integer_value(const QString& name, const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw refusal{QStringLiteral("%1 is not a number: %2").arg(name, text)};
    return value;
}

std::optional<QDateTime> date_value(const QString& name, const QString& text) {
    QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!value.isValid())
        throw refusal{QStringLiteral("%1 is not a date and time: %2").arg(name, text)};
    return value;
}

using field_setter = std::function<void(terminal_record&, const QString& value)>;

struct field {
    const char* name;
    field_setter set;
};

template <typename T> field_setter text_field(std::optional<QString> T::*member) {
    return [member](terminal_record& r, const QString& v) { r.*member = v; };
}

// The setter keeps only the pointer `name`, for its error text, so pass a string literal or
// something that lives as long as the setter.
template <typename T>
field_setter integer_field(const char* name, std::optional<qint64> T::*member) {
    return [name, member](terminal_record& r, const QString& v) {
        r.*member = integer_value(QLatin1String(name), v);
    };
}

template <typename T>
field_setter date_field(const char* name, std::optional<QDateTime> T::*member) {
    return [name, member](terminal_record& r, const QString& v) {
        r.*member = date_value(QLatin1String(name), v);
    };
}

const QList<field>& fields() {
    using R = terminal_record;
    // Built on the first call and constant afterwards, which lets field_named hand out pointers
    // into it. The ID setter can dereference because integer_value throws rather than return an
    // empty optional.
    static const QList<field> all = {
        {"ID", [](R& r, const QString& v) { r.id = *integer_value(QStringLiteral("ID"), v); }},
        {"Alias", text_field(&R::alias)},
        {"Status", text_field(&R::status)},
        {"Owner", text_field(&R::owner)},
        {"LoginTime", date_field("LoginTime", &R::login_time)},
        {"LogoutTime", date_field("LogoutTime", &R::logout_time)},
        {"SendBytes", integer_field("SendBytes", &R::send_bytes)},
        {"ReceiveBytes", integer_field("ReceiveBytes", &R::receive_bytes)},
        {"IP", text_field(&R::ip)},
        {"SN", text_field(&R::sn)},
        {"ComPos", integer_field("ComPos", &R::com_pos)},
        {"ComFile", text_field(&R::com_file)},
        {"Progress", integer_field("Progress", &R::progress)},
        {"ComCounts", integer_field("ComCounts", &R::com_counts)},
    };
    return all;
}

// Case is ignored, so an attribute "logintime" finds LoginTime; nullptr means the table has no
// such column.
const field* field_named(const QString& name) {
    for (const field& f : fields()) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Serves for one read(): the stream only moves forward and is used up by it.
class RecordsetReader {
public:
    explicit RecordsetReader(const QByteArray& xml) : m_xml(xml) {}

    QList<terminal_record> read() {
        if (!nextStartElement() || m_xml.name() != QLatin1String("xml") ||
            !m_xml.namespaceUri().isEmpty())
            throw refusal{QStringLiteral("not a persisted recordset")};
        if (!nextStartElement() || !is(schema_namespace, "Schema"))
            throw refusal{QStringLiteral("no schema section")};
        readSchema();
        if (!nextStartElement() || !is(rowset_namespace, "data"))
            throw refusal{QStringLiteral("no data section")};
        readRows();
        // readRows has consumed the end of the data section, so the next tag should be the root's
        // end; a further section is refused.
        if (nextStartElement())
            throw refusal{QStringLiteral("unexpected element %1").arg(m_xml.qualifiedName())};
        // The stream reports malformed content only when it gets there, so the rest is read before
        // the result is trusted.
        while (!m_xml.atEnd())
            m_xml.readNext();
        finish();
        return m_terminals;
    }

private:
    bool is(const QString& ns, const char* name) const {
        return m_xml.namespaceUri() == ns && m_xml.name() == QLatin1String(name);
    }

    // Like readNextStartElement, but a document type (which could declare entities) or a
    // malformed document refuses the file.
    bool nextStartElement() {
        // False means that the end tag of the enclosing element was consumed, or that the document
        // ended. Callers rely on this to step out exactly one level. Text and comments are passed
        // over.
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::DTD:
                throw refusal{QStringLiteral("a document type is not expected")};
            default:
                break;
            }
        }
        finish();
        return false;
    }

    // atEnd() is also true after an error, so each loop that stops on it needs this check to tell
    // a truncated document from a complete one.
    void finish() {
        if (m_xml.hasError())
            throw refusal{m_xml.errorString()};
    }

    // Every AttributeType, at any depth of the schema, declares a field.
    void readSchema() {
        // The Schema element is already open, hence 1. An AttributeType inside an ElementType is
        // met at depth 3, and the loop ends when Schema's own end tag brings the depth to 0.
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (is(schema_namespace, "AttributeType"))
                    m_declared.insert(m_xml.attributes().value(QLatin1String("name")).toString());
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            } else if (token == QXmlStreamReader::DTD) {
                throw refusal{QStringLiteral("a document type is not expected")};
            }
        }
        finish();
    }

    void readRows() {
        while (nextStartElement()) {
            if (!is(row_namespace, "row"))
                throw refusal{QStringLiteral("unexpected element %1").arg(m_xml.qualifiedName())};
            m_terminals.append(readRow());
            // For a row without children this call consumes the row's end tag; without it the loop
            // above would take that tag for the end of the data section.
            if (nextStartElement())
                throw refusal{QStringLiteral("a row holds elements")};
        }
        finish();
    }

    // Must run while the row's start tag is the current token, because the attributes belong to
    // that token.
    terminal_record readRow() {
        terminal_record record;
        bool hasId = false;
        for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
            const QString name = attribute.name().toString();
            // Unlike the column lookup below, this comparison is case-sensitive: a row must spell
            // a field as the schema declared it.
            if (!attribute.namespaceUri().isEmpty() || !m_declared.contains(name))
                throw refusal{QStringLiteral("undeclared field %1").arg(name)};
            const field* f = field_named(name);
            if (!f)
                continue; // a field of the server's own that the table does not keep
            f->set(record, attribute.value().toString());
            if (QLatin1String(f->name) == QLatin1String("ID"))
                hasId = true;
        }
        // `id` is no optional and defaults to 0, so a missing ID shows only in this flag; an
        // explicit ID of 0 is accepted.
        if (!hasId)
            throw refusal{QStringLiteral("a terminal without ID")};
        return record;
    }

    QXmlStreamReader m_xml;
    QSet<QString> m_declared;
    QList<terminal_record> m_terminals;
};

} // namespace

terminal_recordset terminal_recordset::read(const QByteArray& xml) {
    terminal_recordset result;
    try {
        // The list is assigned only once the whole document has been read, so after a refusal
        // `terminals` is empty and `ok` stays false.
        result.terminals = RecordsetReader(xml).read();
        result.ok = true;
    } catch (const refusal& r) {
        result.error = r.why;
    }
    return result;
}

terminal_recordset terminal_recordset::readFile(const QString& path) {
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok()) {
        terminal_recordset result;
        result.error = file.message();
        return result;
    }
    return read(file.bytes);
}
