#pragma once

// Where the documents of image/text and subtitle items live and what they are called: the
// folder doc/ beside the program, names numbered by program and by a running number.

#include <QString>

namespace media_documents {

constexpr int last_document_number = 200;

// The folder doc/ in the program's folder, ending in '/'; made when missing.  Empty when it
// cannot be made.
QString folder();

// The first of `folder` + `stem`_`program`_n.`suffix` for n = 0 .. 200 that names no
// existing file; empty when all of them exist (an existing document is never handed out).
QString first_free_name(const QString& folder, const QString& stem, int program,
                        const QString& suffix);

// The file an edited subtitle is written to as RTF: the path itself when its extension is
// ".rtf" (in any case); otherwise (a text file) the first of base.rtf, base_1.rtf ..
// base_200.rtf beside it that does not exist, so that a text file never receives RTF under
// its own name.  Empty when none is free.
QString rtf_target_for(const QString& path);

} // namespace media_documents
