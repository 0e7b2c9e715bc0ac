#pragma once

#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rich_text_pages.h"

#include <QSize>
#include <QString>
#include <QTextDocument>

#include <memory>
#include <optional>

// The documents last laid out as the pages of a region, kept while their files stay as they
// were, so that drawing a region again (a click on its program, another page, a move) draws
// from the pages already laid out instead of reading and laying out the file again: a text
// of some megabytes takes seconds to lay out, and the canvas draws its regions at every
// change.  A file counts as changed when its size, its times or its identity on the disk
// differ from when it was read (FileStamp); pages laid out at another size or placement are
// other pages.  What is kept is bounded by the bytes of the files laid out: past the bound
// the documents drawn longest ago are dropped first.
class LaidOutDocumentCache {
public:
    // A document file loaded and laid out once, kept unchanged.
    class Entry {
    public:
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        // What rich_text_file::load gave; the pages are laid out only when loaded.
        rich_text_file::LoadResult result() const { return m_result; }
        // What the load said of the file (rich_text_file::load's refusal).
        const QString& refusal() const { return m_refusal; }
        // Null unless the document loaded; its holds() carry what reading left out too.
        const RichTextPages* pages() const { return m_pages ? &*m_pages : nullptr; }

    private:
        friend class LaidOutDocumentCache;
        rich_text_file::LoadResult m_result = rich_text_file::LoadResult::unreadable;
        QString m_refusal;
        QTextDocument m_document;
        std::optional<RichTextPages> m_pages; // on m_document, so declared after it
    };

    // The document at `path` laid out in pages of `contentSize` placed by `vAlign` (as
    // RichTextPages takes them), loaded and laid out again only when the file has changed or
    // was not laid out so.  A file that does not load is not kept: it is read again at the
    // next call, and its entry says why it did not load.
    static std::shared_ptr<const Entry> laidOut(const QString& path, QSize contentSize, int vAlign);

    // Forgets every document laid out.
    static void clear();

    // How many times a document file was loaded and laid out since the program started.
    static quint64 layoutCount();

    // The most bytes of files whose layouts are kept (a megabyte of short lines laid out takes
    // tens of megabytes of memory); the document drawn last is kept whatever its size.
    static constexpr qint64 kept_file_bytes = 8 * 1024 * 1024;
    static constexpr int kept_documents = 32;
};
