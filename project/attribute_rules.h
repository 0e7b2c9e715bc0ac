#pragma once

// The pieces the project file's attribute tables are made of.  A rule ties one attribute
// name to a record field (or a few fields packed into one number) and to the value form
// the file keeps it in; from that one rule the writer makes the attribute's text and the
// reader stores it back, so that a name, its form and its conversion are spelt once.
// Rules stand in groups: a group may be written only for some records (a program's border
// when it is on) and read only when the element turns it on, with steps before and after
// its rules are read.  A table is the groups of one element in the order the file holds
// its attributes.  Every text rule has the longest text it takes: a longer one is refused
// before it reaches the record, and with it anything that would show it.

#include "model/fixed_text.h"
#include "model/packed_values.h"
#include "project/project_attributes.h"
#include "project/read_refusals.h"
#include "project/value_forms.h"

#include <QString>
#include <QXmlStreamWriter>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace project_file {

struct write_context {
    QString project_path; // the path the file is being written to
};

struct read_context {
    uint8_t colour_mode = 0;           // the screen's, as read so far
    read_refusals* refusals = nullptr; // where refused values are counted; null: the log only
};

// What a rule's reader may need besides the value: the attribute's name for the log lines
// of refused values, and where the read counts them.
class value_store {
public:
    value_store(const char* name, const read_context& context)
        : m_name(name), m_refusals(context.refusals) {}

    const char* name() const { return m_name; }
    // True when low <= value <= high; otherwise the value is refused.
    bool accepts(int64_t value, int64_t low, int64_t high) const;
    // Refuses a text of `length` characters where at most `longest` are taken.
    void refuseLength(qsizetype length, int longest) const;
    // Stores a palette index (0..6), or refuses it and leaves the field.
    void palette(uint8_t& field, int64_t value) const;
    // Stores a text into a fixed field, or refuses it and leaves the field.
    template <std::size_t N> void fixed(char16_t (&field)[N], const QString& text) const {
        if (!set_fixed_text(field, text))
            refuseLength(text.size(), int(N) - 1);
    }
    // Counts a value that was not taken as it stands; `why` goes to the log.
    void refuse(const QString& why) const;

private:
    const char* m_name;
    read_refusals* m_refusals;
};

// Byte `shift / 8` of a number, counted from the least significant one.
inline uint8_t byte_at(int64_t value, int shift) {
    return uint8_t((uint64_t(value) >> shift) & 0xFF);
}

template <typename Record> struct attribute_rule {
    const char* name;
    // The attribute's text for the record, or nothing when the writer leaves it out; empty
    // when the writer never writes the attribute.
    std::function<std::optional<QString>(const Record&, const write_context&)> write;
    // Reads the attribute (there or not: the rule knows what its absence means) into the
    // record; empty when the reader does not take the attribute.
    std::function<void(const project_attributes&, Record&, const read_context&)> read;
};

template <typename Record> struct attribute_group {
    std::vector<attribute_rule<Record>> rules;
    // Whether the writer writes the group for the record; null: always.
    bool (*written)(const Record&) = nullptr;
    // Whether the reader takes the group from the element; null: always.
    bool (*read_when)(const project_attributes&) = nullptr;
    void (*before_read)(Record&) = nullptr;
    void (*after_read)(Record&, const read_context&) = nullptr;
};

template <typename Record> using attribute_table = std::vector<attribute_group<Record>>;

// A number kept in one or more fields.  `pack` gives the number the writer writes in
// `form`; `unpack` stores what the reader took.  By default a missing attribute leaves the
// record alone and the reader accepts the form the writer writes.
template <typename Record> class number_rule {
public:
    using pack_fn = std::function<int64_t(const Record&)>;
    using unpack_fn = std::function<void(Record&, int64_t, const value_store&)>;

    number_rule(const char* name, value_form form, pack_fn pack, unpack_fn unpack)
        : m_name(name), m_form(form), m_readForm(form), m_pack(std::move(pack)),
          m_unpack(std::move(unpack)) {}

    // A missing attribute stops the read.
    number_rule& required() {
        m_required = true;
        return *this;
    }
    // A missing attribute reads as `value`.
    number_rule& when_absent(int64_t value) {
        m_absent = value;
        return *this;
    }
    // The reader takes the attribute in another form than the writer writes.
    number_rule& read_as(value_form form) {
        m_readForm = form;
        return *this;
    }
    // A value outside low..high is refused with a log line and leaves the record alone.
    number_rule& bounded(int64_t low, int64_t high) {
        m_bounds = value_range{low, high};
        return *this;
    }
    // Only the writer writes it; the reader passes it over.
    number_rule& write_only() {
        m_unpack = nullptr;
        return *this;
    }

    operator attribute_rule<Record>() const {
        attribute_rule<Record> rule{m_name, nullptr, nullptr};
        if (m_pack) {
            rule.write = [form = m_form, pack = m_pack](const Record& record,
                                                        const write_context&) {
                return std::optional<QString>(format_value(form, pack(record)));
            };
        }
        if (m_unpack)
            rule.read = [self = *this](const project_attributes& a, Record& record,
                                       const read_context& context) {
                self.read(a, record, context);
            };
        return rule;
    }

private:
    void read(const project_attributes& a, Record& record, const read_context& context) const {
        std::optional<int64_t> value =
            m_required ? a.number(m_name, m_readForm) : a.optionalNumber(m_name, m_readForm);
        if (!value)
            value = m_absent;
        if (!value)
            return;
        const value_store store(m_name, context);
        if (m_bounds && !store.accepts(*value, m_bounds->low, m_bounds->high))
            return;
        m_unpack(record, *value, store);
    }

    const char* m_name;
    value_form m_form;
    value_form m_readForm;
    pack_fn m_pack;
    unpack_fn m_unpack;
    bool m_required = false;
    std::optional<int64_t> m_absent;
    std::optional<value_range> m_bounds;
};

// The palette has seven colours.
constexpr int max_palette_index = 6;

// A text of at most `length` characters.  `get` gives the attribute's text, or nothing to
// leave it out; `set` stores what the reader took.
template <typename Record> class text_rule {
public:
    using get_fn = std::function<std::optional<QString>(const Record&, const write_context&)>;
    using set_fn = std::function<void(Record&, const QString&, const value_store&)>;

    text_rule(const char* name, int length, get_fn get, set_fn set)
        : m_name(name), m_length(length), m_get(std::move(get)), m_set(std::move(set)) {}

    text_rule& required() {
        m_required = true;
        return *this;
    }
    // Only the writer writes it; the reader passes it over.
    text_rule& write_only() {
        m_set = nullptr;
        return *this;
    }

    operator attribute_rule<Record>() const {
        attribute_rule<Record> rule{m_name, m_get, nullptr};
        if (m_set) {
            rule.read = [name = m_name, length = m_length, set = m_set,
                         required = m_required](const project_attributes& a, Record& record,
                                                const read_context& context) {
                const value_store store(name, context);
                // Measured before it is copied: it may be megabytes.
                if (a.length(name) > length) {
                    store.refuseLength(a.length(name), length);
                    return;
                }
                const std::optional<QString> value =
                    required ? std::optional<QString>(a.text(name)) : a.optionalText(name);
                if (value)
                    set(record, *value, store);
            };
        }
        return rule;
    }

private:
    const char* m_name;
    int m_length;
    get_fn m_get;
    set_fn m_set;
    bool m_required = false;
};

// The builders of one record type's rules.  `Access` is a pointer to a member or a generic
// lambda that gives the field of a record (const or not).
template <typename Record> struct rules {
    // A field stored as the number it holds, written in `form`.
    template <typename Access>
    static number_rule<Record> number(const char* name, value_form form, Access access) {
        return number_rule<Record>(
            name, form, [access](const Record& r) { return int64_t(std::invoke(access, r)); },
            [access](Record& r, int64_t value, const value_store&) {
                auto& field = std::invoke(access, r);
                field = std::remove_reference_t<decltype(field)>(value);
            });
    }
    // A palette index.
    template <typename Access>
    static number_rule<Record> palette(const char* name, value_form form, Access access) {
        return number_rule<Record>(
            name, form, [access](const Record& r) { return int64_t(std::invoke(access, r)); },
            [access](Record& r, int64_t value, const value_store& store) {
                store.palette(std::invoke(access, r), value);
            });
    }
    // A number made of several fields.
    static number_rule<Record> packed(const char* name, value_form form,
                                      typename number_rule<Record>::pack_fn pack,
                                      typename number_rule<Record>::unpack_fn unpack) {
        return number_rule<Record>(name, form, std::move(pack), std::move(unpack));
    }
    // A date or time of three uint16 (year, month, day or hour, minute, second).  A date is
    // packed as it stands; a time is reduced to 0..23, 0..59, 0..59 first.
    template <typename Access> static number_rule<Record> date(const char* name, Access access) {
        return number_rule<Record>(
            name, value_form::packed_date,
            [access](const Record& r) {
                const auto& v = std::invoke(access, r);
                return int64_t(uint32_t(pack_three(v[0], v[1], v[2])));
            },
            unpack_three_into(access));
    }
    template <typename Access> static number_rule<Record> time(const char* name, Access access) {
        return number_rule<Record>(
            name, value_form::packed_time,
            [access](const Record& r) {
                const auto& v = std::invoke(access, r);
                return int64_t(uint32_t(
                    pack_three(uint16_t(v[0] % 24), uint16_t(v[1] % 60), uint16_t(v[2] % 60))));
            },
            unpack_three_into(access));
    }
    // A QString field of at most `length` characters.
    template <typename Access>
    static text_rule<Record> text(const char* name, int length, Access access) {
        return text_rule<Record>(
            name, length,
            [access](const Record& r, const write_context&) {
                return std::optional<QString>(std::invoke(access, r));
            },
            [access](Record& r, const QString& value, const value_store&) {
                std::invoke(access, r) = value;
            });
    }
    // A fixed-size UTF-16 field: a text longer than it holds is refused.
    template <typename Access>
    static text_rule<Record> fixed_text(const char* name, Access access) {
        using field = std::remove_cvref_t<std::invoke_result_t<Access, Record&>>;
        return text_rule<Record>(
            name, int(std::extent_v<field>) - 1,
            [access](const Record& r, const write_context&) {
                return std::optional<QString>(::fixed_text(std::invoke(access, r)));
            },
            [access](Record& r, const QString& value, const value_store& store) {
                store.fixed(std::invoke(access, r), value);
            });
    }
    // A text of at most `length` characters with its own conversions; a null `set` leaves
    // it to the caller to read.
    static text_rule<Record> text_with(const char* name, int length,
                                       typename text_rule<Record>::get_fn get,
                                       typename text_rule<Record>::set_fn set) {
        return text_rule<Record>(name, length, std::move(get), std::move(set));
    }

private:
    template <typename Access>
    static typename number_rule<Record>::unpack_fn unpack_three_into(Access access) {
        return [access](Record& r, int64_t value, const value_store&) {
            auto& v = std::invoke(access, r);
            unpack_three(int32_t(value), v[0], v[1], v[2]);
        };
    }
};

// Entry `i` of an array member.
template <typename Record, typename Element, std::size_t N>
auto element(Element (Record::*member)[N], std::size_t i) {
    return [ member, i ](auto& r) -> auto& {
        return (r.*member)[i];
    };
}

// Writes the groups of `table` that the record has, each attribute after the ones before.
template <typename Record>
void write_attributes(QXmlStreamWriter& xml, const attribute_table<Record>& table,
                      const Record& record, const write_context& context = {}) {
    for (const attribute_group<Record>& group : table) {
        if (group.written && !group.written(record))
            continue;
        for (const attribute_rule<Record>& rule : group.rules) {
            if (!rule.write)
                continue;
            if (const std::optional<QString> text = rule.write(record, context))
                xml.writeAttribute(QLatin1String(rule.name), *text);
        }
    }
}

// Reads one group from the element's attributes, if the element turns it on.
template <typename Record>
void read_group(const project_attributes& a, const attribute_group<Record>& group, Record& record,
                const read_context& context) {
    if (group.read_when && !group.read_when(a))
        return;
    if (group.before_read)
        group.before_read(record);
    for (const attribute_rule<Record>& rule : group.rules) {
        if (rule.read)
            rule.read(a, record, context);
    }
    if (group.after_read)
        group.after_read(record, context);
}

template <typename Record>
void read_attributes(const project_attributes& a, const attribute_table<Record>& table,
                     Record& record, const read_context& context = {}) {
    for (const attribute_group<Record>& group : table)
        read_group(a, group, record, context);
}

} // namespace project_file
