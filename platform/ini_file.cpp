#include "platform/ini_file.h"

#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
IniFile::ReadObserver g_readObserver;
}

void IniFile::setReadObserver(ReadObserver observer) {
    g_readObserver = std::move(observer);
}

IniFile::IniFile(const QString& path) {
    load(path);
}

void IniFile::load(const QString& path) {
    m_path = path;
    m_lines.clear();
    m_loaded = false;
    m_unreadable = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = QFileInfo::exists(path);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        return;
    }
    loadBytes(bytes);
}

void IniFile::loadBytes(const QByteArray& bytes) {
    const QString text = text_codec::decodeText(bytes);
    m_newline = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n'))
                    ? QStringLiteral("\r\n")
                    : QStringLiteral("\n");
    m_lines.clear();
    // Lines end in CR LF, LF or a lone CR.
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            m_lines.append(current);
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        m_lines.append(current);
    m_loaded = true;
}

bool IniFile::parseSectionName(const QString& line, QString* name) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool IniFile::parseKeyLine(const QString& line, KeyLine* out) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    out->key = trimmed.left(eq).trimmed();
    QString value = trimmed.mid(eq + 1).trimmed();
    // The profile functions drop one pair of quotes around a whole value.
    if (value.size() >= 2 &&
        ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
         (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    out->value = value;
    return !out->key.isEmpty();
}

int IniFile::findSection(const QString& section) const {
    const QString wanted = section.trimmed();
    QString name;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (parseSectionName(m_lines.at(i), &name) &&
            name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const {
    QString name;
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        if (parseSectionName(m_lines.at(i), &name))
            return i;
    }
    return int(m_lines.size());
}

int IniFile::findKey(int sectionLine, const QString& key) const {
    const QString wanted = key.trimmed();
    const int end = sectionEnd(sectionLine);
    KeyLine kl;
    for (int i = sectionLine + 1; i < end; ++i) {
        if (parseKeyLine(m_lines.at(i), &kl) && kl.key.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
    KeyLine kl;
    parseKeyLine(m_lines.at(k), &kl);
    return kl.value;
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
    KeyLine kl;
    for (int i = s + 1; i < end; ++i) {
        if (parseKeyLine(m_lines.at(i), &kl))
            result.append(kl.key);
    }
    return result;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString cleanValue = QString(value)
                                   .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                   .replace(QLatin1Char('\n'), QLatin1Char(' '));
    int s = findSection(section);
    if (s < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        m_lines.append(key.trimmed() + QLatin1Char('=') + cleanValue);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        KeyLine kl;
        parseKeyLine(m_lines.at(k), &kl);
        m_lines[k] = kl.key + QLatin1Char('=') + cleanValue;
        return;
    }
    // New keys go after the last non-blank line of the section.
    int insertAt = sectionEnd(s);
    while (insertAt - 1 > s && m_lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, key.trimmed() + QLatin1Char('=') + cleanValue);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

QByteArray IniFile::toBytes() const {
    QString text;
    for (const QString& line : m_lines)
        text += line + m_newline;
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
