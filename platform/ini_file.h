#pragma once

#include "platform/file_stamp.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

// An INI file with the semantics of the Windows profile functions: section and key names
// match without regard to case, blanks around keys and values are trimmed, keys may hold
// blanks, the first matching section and key win, and a write keeps every other line as
// it was.  Reading takes UTF-16 or UTF-8 with a byte-order mark, else UTF-8 when the bytes
// are valid, else GBK; writing stores UTF-8.  The sections and keys are indexed once, on
// the first lookup after a load or a write, so that a file of a million keys is not read
// through again for every text looked up; and the file read last, read again unchanged (a
// language file is opened by several windows in turn), is neither read nor indexed again.
class IniFile {
public:
    // The longest value handed to a reader, in characters.  Values end up in captions,
    // titles, edits and paths; a longer one cannot be shown (a window title of megabytes
    // breaks the display connection), so it is taken as absent and said once per file.
    static constexpr int max_value_length = 4096;
    // The largest file read: a language file of a million keys in UTF-16 fits.  A larger one
    // is refused unread, as a file that cannot be read.
    static constexpr qint64 max_file_bytes = 64 * 1024 * 1024;

    IniFile();
    explicit IniFile(const QString& path);

    // Reads the file at `path`; a missing file leaves the object empty, and so does one
    // that is there but cannot be read (unreadable()): not a regular file, too large, or
    // refused by the system.  That is said in the log once per file and reason.
    void load(const QString& path);
    // Parses text already in memory (language files embedded in tests, fuzzing).
    void loadBytes(const QByteArray& bytes);

    const QString& path() const { return m_path; }
    bool isLoaded() const { return m_loaded; }
    // The file is there but could not be read: saving is refused, so that what it holds is
    // never replaced by the few keys written since.
    bool unreadable() const { return m_unreadable; }
    // Why the file could not be read; empty unless unreadable().
    const QString& unreadableReason() const { return m_unreadableReason; }

    // A value longer than max_value_length reads as `defaultValue`.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;
    // A value that is not a decimal integer (after trimming) gives `defaultValue`.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any non-zero integer is true; a value that is not a number gives `defaultValue`.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    bool hasKey(const QString& section, const QString& key) const;
    // Key names of a section in file order (the first section of that name only).
    QStringList keys(const QString& section) const;

    // Is told of every value read (file, section, key, the default given), so that a test
    // can collect the keys the code looks up in a language file.  Empty: nobody is told.
    using ReadObserver = std::function<void(const IniFile& file, const QString& section,
                                            const QString& key, const QString& defaultValue)>;
    static void setReadObserver(ReadObserver observer);

    // Sets a value in memory, adding the section or key when missing.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

    // Writes the whole file atomically.  Returns false (and leaves the old file in place)
    // when it cannot be written, or when it is the file that could not be read.
    bool save() const;
    bool saveAs(const QString& path) const;
    QByteArray toBytes() const;

private:
    // A section or key name by the hash of its folded characters, and the line it stands
    // on.  Names are kept in tables sorted by hash and then line, so that of several names
    // that match the first in the file is found first.
    struct Name {
        size_t hash;
        int line;
        friend bool operator<(const Name& a, const Name& b) {
            return a.hash != b.hash ? a.hash < b.hash : a.line < b.line;
        }
    };
    using name_table = std::vector<Name>;
    // Where the sections and keys stand: the sections when the file is first read, the keys
    // of a section when the section is first read.  A table, sorted at once, touches far
    // less memory than a hash table filled a name at a time.
    struct Index {
        std::vector<int> headers;                 // every header line, in file order
        name_table sections;                      // the section names
        std::unordered_map<int, name_table> keys; // header line -> its section's key names
    };
    // Where a line stands in the text: its first character and its length.
    using line_span = std::pair<qsizetype, qsizetype>;
    // What a file holds, shared by the copies of a file (and the last file read) until one
    // of them writes.  The characters are one piece of text rather than a string per line,
    // so that a file of a million lines is not a million allocations; a written line is
    // added at the end, and the line it replaces stays there, unused.
    struct Content {
        // What the content was read from, to know the same file again: its bytes, and the
        // file with its stamp on the disk.  Neither once written to.
        QByteArray bytes;
        QString path;
        FileStamp stamp;
        bool stamped = false;
        QString text;
        QList<line_span> lines;
        QString newline = QStringLiteral("\r\n");
        mutable std::unique_ptr<Index> index; // built on the first lookup
        // Held while the index is built: the language file is looked up from the threads
        // that decode pictures ahead as well as from the windows.
        mutable std::recursive_mutex indexLock;
    };

    static bool parseSectionName(QStringView line, QStringView* name);
    static bool parseKeyName(QStringView line, QStringView* key, QStringView* rest);
    // A key line's value: what follows "=", trimmed, without one pair of quotes around it.
    static QStringView valueOf(QStringView rest);
    // The hash of a name's characters folded as QString::compare folds without regard to
    // case.
    static size_t foldedHash(QStringView name);
    // The first line of `names` whose name, as `nameOf` reads it, matches `wanted`; -1.
    template <typename NameOf>
    static int lookUp(const name_table& names, QStringView wanted, NameOf nameOf);
    static std::shared_ptr<Content> parse(const QByteArray& bytes);
    // The content of the last file read.
    static std::shared_ptr<Content>& lastRead();
    int lineCount() const { return int(m_content->lines.size()); }
    QStringView line(int i) const;
    Index& index() const;
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;
    int sectionEnd(int sectionLine) const;
    int newKeyLine(int sectionLine) const;
    // The content to write to: this file's own, without an index.
    Content& writable();
    // Adds a line's characters to the text; where they stand.
    static line_span addText(Content& content, const QString& text);
    void reportTooLong(const QString& section, const QString& key) const;
    static void reportUnreadable(const QString& message);

    QString m_path;
    std::shared_ptr<Content> m_content; // never null
    bool m_loaded = false;
    bool m_unreadable = false;
    QString m_unreadableReason;
};

// One-call conveniences for code that opens a file for a single read or write, as every
// user of config.cfg and led.ctl does.
namespace ini {
QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
int readInteger(const QString& path, const QString& section, const QString& key, int defaultValue);
bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value);
} // namespace ini
