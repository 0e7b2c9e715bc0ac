#pragma once

#include "regions/richtext/subtitle_text.h"

#include <QString>
#include <QTextDocument>

#include <memory>

// The subtitle files last read for drawing, kept while they stay as they were, so that
// redrawing a region (a move, a resize, another rotation) does not read and parse a long
// text again.  A file counts as changed when its size, its times or its identity on the disk
// differ from when it was read.  A few files are kept, the least recently drawn dropped
// first.
class SubtitleDocumentCache {
public:
    // A subtitle file read once and kept unchanged.
    class Entry {
    public:
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        const QTextDocument& document() const { return m_document; }
        const SubtitleText& text() const { return *m_text; }

    private:
        friend class SubtitleDocumentCache;
        QTextDocument m_document;
        std::unique_ptr<SubtitleText> m_text;
    };

    // The file's text (SubtitleText::load), read again only when the file has changed; null
    // when it cannot be read.
    static std::shared_ptr<const Entry> read(const QString& path);

    // Forgets every file read.
    static void clear();

    static constexpr int kept_files = 4;
};
