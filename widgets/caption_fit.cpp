#include "widgets/caption_fit.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QWidget>

namespace caption_fit {

int heading_width(const QHeaderView& header, const QString& text) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.orientation = header.orientation();
    option.text = text;
    // The header draws the headings of the selected rows' cells in bold.
    QFont bold = header.font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    return header.style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
        .width();
}

void fit_headings(QHeaderView& header, const QList<int>& designWidths) {
    const QAbstractItemModel* model = header.model();
    if (!model)
        return;
    for (int section = 0; section < header.count() && section < designWidths.size(); ++section) {
        const QString text =
            model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
        header.resizeSection(section, qMax(designWidths[section], heading_width(header, text)));
    }
}

void fit_column_to_texts(QTableWidget& table, int column, int designWidth) {
    // A cell draws its text inside the focus frame's margin and one pixel more on either side,
    // and the grid line takes one pixel of the column.
    const int margin =
        table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    int width = designWidth;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (const QTableWidgetItem* cell = table.item(row, column))
            width = qMax(width, table.fontMetrics().horizontalAdvance(cell->text()) + 2 * margin +
                                    (table.showGrid() ? 1 : 0));
    }
    table.setColumnWidth(column, width);
}

int edit_width(const QLineEdit& edit, const QString& text) {
    // As the edit works out its own size: the text, the edit's inner margin on either side and
    // the cursor, then the frame the style draws around it.
    const int innerMargin = 2;
    const QMargins textMargins = edit.textMargins();
    const QMargins contentsMargins = edit.contentsMargins();
    const int inner = edit.fontMetrics().horizontalAdvance(text) + 2 * innerMargin + 1 +
                      textMargins.left() + textMargins.right() + contentsMargins.left() +
                      contentsMargins.right();
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return edit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.height()), &edit)
        .width();
}

void fit_fixed_width(QWidget& section, int designWidth) {
    // A new text tells the layouts above it only when the event loop next runs: the sizes they
    // keep of the controls inside are dropped here, so that the width asked for is this moment's.
    for (QWidget* control : section.findChildren<QWidget*>())
        control->updateGeometry();
    section.setFixedWidth(qMax(designWidth, section.sizeHint().width()));
}

} // namespace caption_fit
