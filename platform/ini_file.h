#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// An INI file with the semantics of the Windows profile functions: section and key names
// match without regard to case, blanks around keys and values are trimmed, keys may hold
// blanks, the first matching section and key win, and a write keeps every other line as
// it was.  Reading takes UTF-16 or UTF-8 with a byte-order mark, else UTF-8 when the bytes
// are valid, else GBK; writing stores UTF-8.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(const QString& path);

    // Reads the file at `path`; a missing file leaves the object empty, and so does one
    // that is there but cannot be read (unreadable()).
    void load(const QString& path);
    // Parses text already in memory (language files embedded in tests, fuzzing).
    void loadBytes(const QByteArray& bytes);

    const QString& path() const { return m_path; }
    bool isLoaded() const { return m_loaded; }
    // The file is there but could not be read: saving is refused, so that what it holds is
    // never replaced by the few keys written since.
    bool unreadable() const { return m_unreadable; }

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
    struct KeyLine {
        QString key;
        QString value;
    };
    static bool parseSectionName(const QString& line, QString* name);
    static bool parseKeyLine(const QString& line, KeyLine* out);
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;
    int sectionEnd(int sectionLine) const;

    QString m_path;
    QStringList m_lines;
    QString m_newline = QStringLiteral("\r\n");
    bool m_loaded = false;
    bool m_unreadable = false;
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
