#include "regions/richtext/empty_line_runs.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

#include <algorithm>
#include <utility>

namespace {

bool showsNothingAndPagesByLine(const QTextBlock& block) {
    if (block.length() != 1 || block.textList())
        return false;
    const QTextBlockFormat format = block.blockFormat();
    return !format.hasProperty(QTextFormat::BackgroundBrush) &&
           !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
           format.topMargin() == 0 && format.bottomMargin() == 0 &&
           format.pageBreakPolicy() == QTextFormat::PageBreak_Auto && !format.nonBreakableLines();
}

// What the separators are written in: the run's own format, which sets the lines' height,
// without what would draw along a line.
QTextCharFormat separatorFormat(const QTextBlock& block) {
    QTextCharFormat format = block.charFormat();
    for (const int property :
         {int(QTextFormat::BackgroundBrush), int(QTextFormat::TextUnderlineStyle),
          int(QTextFormat::FontUnderline), int(QTextFormat::FontOverline),
          int(QTextFormat::FontStrikeOut), int(QTextFormat::IsAnchor),
          int(QTextFormat::TextOutline)})
        format.clearProperty(property);
    return format;
}

struct Run {
    int position = 0; // of the first paragraph
    int count = 0;
    int blockFormatIndex = -1;
    int charFormatIndex = -1;
    QTextBlock first;
    QTextCharFormat format; // of the separators, found once the run is known
};

bool floatsBesideTheFlow(const QTextFrame* root) {
    const QList<QTextFrame*> frames = root->childFrames();
    return std::any_of(frames.cbegin(), frames.cend(), [](const QTextFrame* frame) {
        return frame->frameFormat().position() != QTextFrameFormat::InFlow;
    });
}

} // namespace

namespace empty_line_runs {

void join(QTextDocument& document) {
    const QTextFrame* root = document.rootFrame();
    if (floatsBesideTheFlow(root))
        return;
    QList<Run> runs;
    Run run;
    const auto close = [&] {
        if (run.count >= 2) {
            run.format = separatorFormat(run.first);
            runs.append(run);
        }
        run = Run();
    };
    // The paragraphs on either side of a table or frame are left: Qt lays them out as part
    // of the frame's place in the flow, not as lines of their own.
    bool afterFrame = false;
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame()) {
            --run.count;
            close();
            afterFrame = true;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (std::exchange(afterFrame, false) || !showsNothingAndPagesByLine(block)) {
            close();
            continue;
        }
        if (run.count > 0 && block.blockFormatIndex() == run.blockFormatIndex &&
            block.charFormatIndex() == run.charFormatIndex) {
            ++run.count;
            continue;
        }
        close();
        run = {block.position(), 1, block.blockFormatIndex(), block.charFormatIndex(), block, {}};
    }
    close();
    if (runs.isEmpty())
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // From the last: a joined run moves what follows it.
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->count - 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(it->count - 1, QChar::LineSeparator), it->format);
    }
    cursor.endEditBlock();
}

bool isJoinedRun(const QString& text) {
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(),
                                          [](QChar c) { return c == QChar::LineSeparator; });
}

} // namespace empty_line_runs
