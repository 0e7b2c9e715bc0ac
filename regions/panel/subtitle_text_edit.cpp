/*
 * A rich edit that measures what a paste would leave in the document before letting it in, and
 * answers resource requests from document_pictures.
 */
#include "regions/panel/subtitle_text_edit.h"

#include "regions/richtext/document_pictures.h"
#include "regions/richtext/subtitle_text.h"
#include "widgets/message_box.h"
#include "widgets/pasted_data.h"

#include <QMimeData>
#include <QTextCursor>

SubtitleTextEdit::SubtitleTextEdit(QWidget* parent) : QTextEdit(parent) {}

QVariant SubtitleTextEdit::loadResource(int type, const QUrl& name) {
    return document_pictures::loadInstead(*document(), type, name);
}

void SubtitleTextEdit::insertFromMimeData(const QMimeData* source) {
    if (nothing_to_paste(source))
        return;
    // What stays of the text, and what comes in (a rich paste brings its text too).
    const qint64 kept = document()->characterCount() - 1 - textCursor().selectedText().size();
    // `kept` leaves out the closing paragraph mark: 10 characters with 4 selected give 11 - 1 - 4
    // = 6. Markup without plain text is measured with its tags.
    const qint64 incoming = source->hasText() ? source->text().size() : source->html().size();
    const QString refusal = SubtitleText::lengthRefusal(kept + incoming);
    if (!refusal.isEmpty()) {
        message_box::inform(this, refusal);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}
