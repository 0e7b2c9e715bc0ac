#pragma once

// What a project read refused: programs, regions and media items past the model's limits,
// and values the document cannot hold (texts longer than their field, numbers out of range).
// A read with refusals is not the file's project and keeps no path, so that closing never
// saves the reduced project over its source.  Each refusal is a red log line, the first few
// of a read only, so that a file made of them cannot flood the log; the user is told once,
// at the end of the read (summary()).

#include <QString>

class read_refusals {
public:
    enum kind { program, region, media_item, value, kind_count };
    // Log lines of one read; further refusals are only counted.
    static constexpr int logged_lines = 20;

    // Counts a refusal; `why` goes to the log (an empty text when the operation that refused
    // has written its own line).
    void refuse(kind what, const QString& why);
    bool any() const;
    int count(kind what) const { return m_counts[what]; }
    // What the user is told once the read is over: what was left out of the file at `path`,
    // and that closing will not save over it.
    QString summary(const QString& path) const;

private:
    int m_counts[kind_count] = {};
    int m_lines = 0;
};
