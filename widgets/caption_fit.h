#pragma once

// Widths worked out from the font metrics of the texts a control shows at this moment, for
// the controls whose width is set by hand: a language change brings longer or shorter
// words, and each such control is fitted again after it, so that no caption is cut in any
// language and none keeps the width an earlier language needed.

#include <QList>
#include <QString>

class QHeaderView;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace caption_fit {

// The width a section of `header` needs to show `text` whole, as the header's style draws it.
int heading_width(const QHeaderView& header, const QString& text);
// Gives each section of `header` its design width, or the width its heading needs when that
// is more.
void fit_headings(QHeaderView& header, const QList<int>& designWidths);

// Gives `column` of `table` its design width, or the width the longest of its texts needs
// when that is more.
void fit_column_to_texts(QTableWidget& table, int column, int designWidth);

// The width `edit` needs to show `text` whole, frame and margins included.
int edit_width(const QLineEdit& edit, const QString& text);

// Fixes the width of `section` (a column of the panel whose width is set by hand) at its
// design width, or at what its contents ask for now when that is more.
void fit_fixed_width(QWidget& section, int designWidth);

} // namespace caption_fit
