#include "regions/panel/multi_function_page.h"

#include "model/document_rings.h"
#include "model/fixed_text.h"
#include "model/tables.h"
#include "platform/font_setup.h"
#include "regions/panel/panel_controls.h"
#include "regions/panel/template_controls.h"
#include "regions/template/template_builders.h"
#include "widgets/memo_edit.h"
#include "widgets/plain_text.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>

using panel_controls::memo_text;
using panel_controls::show_memo;

namespace {

// One font for the Chinese and Latin glyphs alike, so that every row of the glyph memo and
// of its numbers is as high as the next.
QFont memoFont(const QWidget* parent) {
    QFont font(sign_font_family(QStringLiteral("宋体")));
    font.setPointSizeF(parent->font().pointSizeF());
    return font;
}

QPlainTextEdit* makeMemo(QWidget* parent) {
    auto* memo = new MemoEdit(parent);
    memo->setFont(memoFont(parent));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setTabChangesFocus(true);
    return memo;
}

// The memo's rows as the record keeps them: CR LF after every line.
QString storedText(const QString& memoText) {
    return memoText.isEmpty() ? QString() : glyph_list_text(memoText.split(QLatin1Char('\n')));
}

} // namespace

MultiFunctionPage::MultiFunctionPage(TForm3& panel, QWidget* parent)
    : TemplatePage(panel, QStringLiteral("ts_mult_fun"), parent) {}

void MultiFunctionPage::makeControls() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);

    grp_custom_time = new QGroupBox(QStringLiteral("自定义格式"), this);
    mmo_custom_time = makeMemo(grp_custom_time);
    auto* timeLayout = new QHBoxLayout(grp_custom_time);
    timeLayout->setContentsMargins(4, 2, 4, 4);
    timeLayout->addWidget(mmo_custom_time);
    layout->addWidget(grp_custom_time, 3);

    grp_custom_strings = new QGroupBox(QStringLiteral("自定义字符串"), this);
    mmo_custom_strings = makeMemo(grp_custom_strings);
    lbl_str_no = plain_label(grp_custom_strings);
    lbl_str_no->setEnabled(false);
    lbl_str_no->setFont(mmo_custom_strings->font());
    lbl_str_no->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The numbers stand level with the memo's lines.
    const int top =
        mmo_custom_strings->frameWidth() + int(mmo_custom_strings->document()->documentMargin());
    lbl_str_no->setContentsMargins(0, top, 2, 0);
    lbl_str_no->setFixedWidth(lbl_str_no->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // As high as the memo beside it, however many numbers it holds: the rest is scrolled off.
    lbl_str_no->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto* stringsLayout = new QHBoxLayout(grp_custom_strings);
    stringsLayout->setContentsMargins(4, 2, 4, 4);
    stringsLayout->setSpacing(0);
    stringsLayout->addWidget(lbl_str_no);
    stringsLayout->addWidget(mmo_custom_strings);
    layout->addWidget(grp_custom_strings, 2);

    mmo_custom_strings->viewport()->installEventFilter(this);
    connect(mmo_custom_time, &QPlainTextEdit::textChanged, this,
            &MultiFunctionPage::mmo_custom_timeChange);
    connect(mmo_custom_strings, &QPlainTextEdit::textChanged, this,
            &MultiFunctionPage::mmo_custom_stringsChange);
    // The numbers follow the memo however it scrolls: by its bar, the wheel or the caret.
    connect(mmo_custom_strings, &QPlainTextEdit::updateRequest, this,
            [this](const QRect&, int scrolled) {
                if (scrolled != 0)
                    UpdateLineNumbers();
            });
}

// A click or a release on the glyph memo renumbers its lines.
bool MultiFunctionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmo_custom_strings->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        UpdateLineNumbers();
    return TemplatePage::eventFilter(watched, event);
}

void MultiFunctionPage::load() {
    window_struct* region = current_region();
    if (!region)
        return;
    show_memo(mmo_custom_time, fixed_text(region->template_text));
    show_memo(mmo_custom_strings, fixed_text(region->glyph_list));
    UpdateLineNumbers();
    drawRegion(region);
}

template <std::size_t N>
bool MultiFunctionPage::storeMemo(QPlainTextEdit* memo, char16_t (&field)[N]) {
    const QString text = storedText(memo->toPlainText());
    if (template_controls::store_text(this, field, text))
        return true;
    // The memo takes back what the field holds, its caret where the refused typing began.
    const int caret = memo->textCursor().position();
    const int excess = int(memo->toPlainText().size() - memo_text(fixed_text(field)).size());
    show_memo(memo, fixed_text(field));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(qBound(0, caret - excess, int(memo->document()->characterCount()) - 1));
    memo->setTextCursor(cursor);
    return false;
}

void MultiFunctionPage::mmo_custom_timeChange() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    if (storeMemo(mmo_custom_time, region->template_text))
        drawRegion(region);
}

void MultiFunctionPage::mmo_custom_stringsChange() {
    window_struct* region = editedRegion();
    if (!region)
        return;
    UpdateLineNumbers();
    if (storeMemo(mmo_custom_strings, region->glyph_list))
        drawRegion(region);
    UpdateLineNumbers();
}

void MultiFunctionPage::UpdateLineNumbers() {
    const int first = mmo_custom_strings->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int count = mmo_custom_strings->blockCount();
    QString numbers;
    for (int line = first; line < count; ++line)
        numbers += QString::asprintf("%03d\n", line);
    lbl_str_no->setText(numbers);
}
