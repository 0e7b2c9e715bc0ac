#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Documents whose character formats are many: each run of text in a format of its own.  The
// drawing set-up and the layout keep tables of the formats they meet, which grow as they go.
namespace many_formats_documents {

enum class Varying { colour, font_size, font, picture };

struct Case {
    const char* what;
    Varying varying;
    int runs;
};

// One RTF paragraph of `runs` runs "x", each differing from the others in `varying` (a
// picture stands in place of each run's text).
QByteArray one_paragraph_rtf(Varying varying, int runs);

// `paragraphs` RTF paragraphs "x", each in a font size of its own.
QByteArray paragraphs_of_own_size_rtf(int paragraphs);

// Writes the RTF read back and saved by the program's own writer as `path` (".rvt" or
// ".rtf"); false when either step fails.
bool save_as(const QByteArray& rtf, const QString& path);

// The same paragraph of many runs in each of the four ways, at a count just past where the
// tables first grow and at a few hundred.
std::vector<Case> one_paragraph_cases();

} // namespace many_formats_documents
