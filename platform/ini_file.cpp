#include "platform/ini_file.h"

#include "platform/bounded_file.h"
#include "platform/file_stamp.h"
#include "platform/log_sink.h"
#include "platform/text_codec.h"
#include "platform/translation.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <algorithm>

namespace {

IniFile::ReadObserver g_readObserver;

constexpr qint64 large_file_bytes = 1 << 20;

} // namespace

void IniFile::setReadObserver(ReadObserver observer) {
    g_readObserver = std::move(observer);
}

IniFile::IniFile() : m_content(std::make_shared<Content>()) {}

IniFile::IniFile(const QString& path) : IniFile() {
    load(path);
}

std::shared_ptr<IniFile::Content>& IniFile::lastRead() {
    static std::shared_ptr<Content> last;
    return last;
}

void IniFile::load(const QString& path) {
    m_path = path;
    m_content = std::make_shared<Content>();
    m_loaded = false;
    m_unreadable = false;
    m_unreadableReason.clear();
    // A large file read last and unchanged since is not read again.  A small one is read
    // each time, which costs little, so that a rewrite in place within the disk clock's tick
    // is never missed.
    FileStamp stamp;
    const bool stamped = FileStamp::of(path, stamp) && stamp.size >= large_file_bytes;
    const std::shared_ptr<Content>& last = lastRead();
    if (stamped && last && last->stamped && last->path == path && last->stamp == stamp) {
        m_content = last;
        m_loaded = true;
        return;
    }
    const bounded_file::contents file = bounded_file::read(path, max_file_bytes);
    if (!file.ok()) {
        // A missing file is an empty one; any other is there and must not be written over.
        m_unreadable = !file.missing();
        if (m_unreadable) {
            m_unreadableReason = file.reason;
            reportUnreadable(file.message());
        }
        return;
    }
    loadBytes(file.bytes);
    // Stamped as it was before the read: a change during the read makes it read again.
    m_content->path = path;
    m_content->stamp = stamp;
    m_content->stamped = stamped;
}

void IniFile::loadBytes(const QByteArray& bytes) {
    // The last file read, kept with its index: the windows that set their captions open the
    // chosen language file one after the other.
    std::shared_ptr<Content>& last = lastRead();
    if (!last || last->bytes != bytes)
        last = parse(bytes);
    m_content = last;
    m_loaded = true;
}

std::shared_ptr<IniFile::Content> IniFile::parse(const QByteArray& bytes) {
    auto content = std::make_shared<Content>();
    content->bytes = bytes;
    const QString& text = content->text = text_codec::decodeText(bytes);
    content->newline = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n'))
                           ? QStringLiteral("\r\n")
                           : QStringLiteral("\n");
    // Lines end in CR LF, LF or a lone CR; most files end them in LF, one way or the other.
    content->lines.reserve(text.count(QLatin1Char('\n')) + 1);
    const QChar* const chars = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        content->lines.append({start, i - start});
        if (c == u'\r' && i + 1 < size && chars[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        content->lines.append({start, size - start});
    return content;
}

QStringView IniFile::line(int i) const {
    const line_span& span = m_content->lines.at(i);
    return QStringView(m_content->text).mid(span.first, span.second);
}

IniFile::Content& IniFile::writable() {
    if (m_content.use_count() > 1) {
        auto own = std::make_shared<Content>();
        own->text = m_content->text;
        own->lines = m_content->lines;
        own->newline = m_content->newline;
        m_content = std::move(own);
    } else {
        m_content->index.reset();
        m_content->bytes.clear();
        m_content->stamped = false;
    }
    return *m_content;
}

IniFile::line_span IniFile::addText(Content& content, const QString& text) {
    const line_span span(content.text.size(), text.size());
    content.text += text;
    return span;
}

bool IniFile::parseSectionName(QStringView line, QStringView* name) {
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool IniFile::parseKeyName(QStringView line, QStringView* key, QStringView* rest) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *key = trimmed.left(eq).trimmed();
    *rest = trimmed.mid(eq + 1);
    return !key->isEmpty();
}

QStringView IniFile::valueOf(QStringView rest) {
    QStringView value = rest.trimmed();
    // The profile functions drop one pair of quotes around a whole value.
    if (value.size() >= 2 &&
        ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
         (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    return value;
}

size_t IniFile::foldedHash(QStringView name) {
    // Code point by code point, as QString::compare folds.
    uint64_t hash = 0xcbf29ce484222325u;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (c < 0x80) {
            if (c >= U'A' && c <= U'Z')
                c += U'a' - U'A';
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 0x100000001b3u;
    }
    return size_t(hash);
}

template <typename NameOf>
int IniFile::lookUp(const name_table& names, QStringView wanted, NameOf nameOf) {
    const size_t hash = foldedHash(wanted);
    for (auto it = std::lower_bound(names.begin(), names.end(), Name{hash, -1});
         it != names.end() && it->hash == hash; ++it) {
        if (nameOf(it->line).compare(wanted, Qt::CaseInsensitive) == 0)
            return it->line;
    }
    return -1;
}

IniFile::Index& IniFile::index() const {
    const std::lock_guard lock(m_content->indexLock);
    if (m_content->index)
        return *m_content->index;
    auto index = std::make_unique<Index>();
    QStringView name;
    for (int i = 0; i < lineCount(); ++i) {
        if (parseSectionName(line(i), &name)) {
            index->headers.push_back(i);
            index->sections.push_back({foldedHash(name), i});
        }
    }
    std::sort(index->sections.begin(), index->sections.end());
    m_content->index = std::move(index);
    return *m_content->index;
}

int IniFile::findSection(const QString& section) const {
    return lookUp(index().sections, QStringView(section).trimmed(), [this](int at) {
        QStringView name;
        parseSectionName(line(at), &name);
        return name;
    });
}

int IniFile::sectionEnd(int sectionLine) const {
    const std::vector<int>& headers = index().headers;
    const auto next = std::upper_bound(headers.begin(), headers.end(), sectionLine);
    return next == headers.end() ? lineCount() : *next;
}

int IniFile::findKey(int sectionLine, const QString& key) const {
    QStringView name;
    QStringView rest;
    const name_table* found = nullptr;
    {
        // A section's table, once built, is never changed; the map's nodes stay where they
        // are while other sections' tables are added.
        const std::lock_guard lock(m_content->indexLock);
        auto [keys, added] = index().keys.try_emplace(sectionLine);
        name_table& names = keys->second;
        if (added) {
            const int end = sectionEnd(sectionLine);
            for (int i = sectionLine + 1; i < end; ++i) {
                if (parseKeyName(line(i), &name, &rest))
                    names.push_back({foldedHash(name), i});
            }
            std::sort(names.begin(), names.end());
        }
        found = &names;
    }
    return lookUp(*found, QStringView(key).trimmed(), [&](int at) {
        parseKeyName(line(at), &name, &rest);
        return name;
    });
}

void IniFile::reportUnreadable(const QString& message) {
    // Once per file: the windows open a language file one after the other.
    static QSet<QString> told;
    if (!LogSink::current() || told.contains(message))
        return;
    told.insert(message);
    log_prompt(log_colour::red, message);
}

void IniFile::reportTooLong(const QString& section, const QString& key) const {
    // A box is shown from the windows' thread only; a lookup made on a decoding thread
    // takes the default as well, and the windows' own lookups tell it.
    if (QCoreApplication::instance() &&
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    // Once per file: a file full of such values must not bring a box per key.  The line is
    // looked up in the language file, which may itself be the file told of: it is told once.
    if (!LogSink::current() || message_told(m_path))
        return;
    count_message_told(m_path);
    show_message(translation::text(QStringLiteral("Message"), QStringLiteral("IniValueTooLong"),
                                   QStringLiteral("The value of [%2] %3 in %1 is longer than %4 "
                                                  "characters and is taken as not set"),
                                   QStringLiteral("%1 中 [%2] %3 的值超过 %4 个字符, 按未设置处理"))
                     .arg(m_path, section, key, QString::number(max_value_length)));
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    if (g_readObserver)
        g_readObserver(*this, section, key, defaultValue);
    const int s = findSection(section);
    if (s < 0)
        return defaultValue;
    const int k = findKey(s, key);
    if (k < 0)
        return defaultValue;
    QStringView name;
    QStringView rest;
    parseKeyName(line(k), &name, &rest);
    const QStringView value = valueOf(rest);
    if (value.size() > max_value_length) {
        reportTooLong(section, key);
        return defaultValue;
    }
    return value.toString();
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = readString(section, key).trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    const int s = findSection(section);
    if (s < 0)
        return result;
    const int end = sectionEnd(s);
    QStringView key;
    QStringView rest;
    for (int i = s + 1; i < end; ++i) {
        if (parseKeyName(line(i), &key, &rest))
            result.append(key.toString());
    }
    return result;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString cleanValue = QString(value)
                                   .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                   .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Found before anything changes: writing drops the index.
    const int s = findSection(section);
    const int k = s < 0 ? -1 : findKey(s, key);
    const int insertAt = s < 0 || k >= 0 ? -1 : newKeyLine(s);
    const bool needsBlankLine = lineCount() > 0 && !line(lineCount() - 1).trimmed().isEmpty();
    // The key keeps the spelling it has in the file.
    QStringView name;
    QStringView rest;
    const QString keptKey =
        k >= 0 && parseKeyName(line(k), &name, &rest) ? name.toString() : QString();
    Content& content = writable();
    if (s < 0) {
        if (needsBlankLine)
            content.lines.append(addText(content, QString()));
        content.lines.append(
            addText(content, QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
        content.lines.append(addText(content, key.trimmed() + QLatin1Char('=') + cleanValue));
    } else if (k >= 0) {
        content.lines[k] = addText(content, keptKey + QLatin1Char('=') + cleanValue);
    } else {
        content.lines.insert(insertAt,
                             addText(content, key.trimmed() + QLatin1Char('=') + cleanValue));
    }
}

// New keys go after the last non-blank line of the section.
int IniFile::newKeyLine(int sectionLine) const {
    int at = sectionEnd(sectionLine);
    while (at - 1 > sectionLine && line(at - 1).trimmed().isEmpty())
        --at;
    return at;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

QByteArray IniFile::toBytes() const {
    QString text;
    for (int i = 0; i < lineCount(); ++i) {
        text += line(i);
        text += m_content->newline;
    }
    return text.toUtf8();
}

bool IniFile::save() const {
    if (m_unreadable)
        return false;
    return saveAs(m_path);
}

bool IniFile::saveAs(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace ini {

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue) {
    return IniFile(path).readString(section, key, defaultValue);
}

int readInteger(const QString& path, const QString& section, const QString& key, int defaultValue) {
    return IniFile(path).readInteger(section, key, defaultValue);
}

bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value) {
    IniFile file(path);
    file.writeString(section, key, value);
    return file.save();
}

} // namespace ini
