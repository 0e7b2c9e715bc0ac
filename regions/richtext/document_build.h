#pragma once

#include <QTextCursor>
#include <QTextDocument>

// A document being filled by one of the file readers, for as long as this object lives: the
// insertions form one edit block, so that the cursor does not lay out the paragraph it
// writes into again after every run (which makes a long paragraph cost the square of its
// runs), and they are not recorded for undo, as reading a file is no edit.
class DocumentBuild {
public:
    explicit DocumentBuild(QTextDocument& document);
    ~DocumentBuild();
    DocumentBuild(const DocumentBuild&) = delete;
    DocumentBuild& operator=(const DocumentBuild&) = delete;

    // The cursor to fill the document with, at its start.
    QTextCursor& cursor() { return m_cursor; }

private:
    QTextDocument& m_document;
    QTextCursor m_cursor;
    bool m_undoWasEnabled;
};
