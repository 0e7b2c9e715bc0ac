// The log window: line format, colours and the 500-line limit.

#include "mainwindow/tform5.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/local_time_text.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {

// Each log line is one text block, and its colour is read from the block's first fragment. The
// line must therefore exist and hold text; line numbers start at 0.
QColor colourOfLine(TForm5& log, int line) {
    const QTextBlock block = log.redt1()->document()->findBlockByNumber(line);
    return block.begin().fragment().charFormat().foreground().color();
}

QString textOfLine(TForm5& log, int line) {
    return log.redt1()->document()->findBlockByNumber(line).text();
}

} // namespace

class LogWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test, even one that a failed check ended early, so a time
    // fixed in one test does not reach the next.
    void cleanup() { clock_source::setOverride({}); }

    void lineIsDatedAndSeparatedByTwoBlanks() {
        const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
        clock_source::setOverride([moment] { return moment; });
        TForm5 log;
        log.AddPrompt(0xFF0000, QStringLiteral("节目数量已满!"));
        QCOMPARE(log.lineCount(), 1);
        QCOMPARE(textOfLine(log, 0),
                 short_date_long_time_text(moment) + QStringLiteral("  节目数量已满!"));
        // A time other than midnight must add a part after the date, set off by a blank; the next
        // test covers the opposite case.
        QVERIFY(short_date_long_time_text(moment).contains(QLatin1Char(' ')));
    }

    void midnightLeavesTheTimeOut() {
        const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
        QCOMPARE(short_date_long_time_text(midnight),
                 QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    }

    // The colour number holds blue in its high byte and red in its low one: 0xFF0000 gives
    // QColor(0, 0, 255), and 0x00FFFF, with green and red full, gives yellow.
    void eachLineKeepsItsOwnColour() {
        TForm5 log;
        log.AddPrompt(0xFF0000, QStringLiteral("blue"));
        log.AddPrompt(0x0000FF, QStringLiteral("red"));
        log.AddPrompt(0x00FFFF, QStringLiteral("yellow"));
        QCOMPARE(colourOfLine(log, 0), QColor(0, 0, 255));
        QCOMPARE(colourOfLine(log, 1), QColor(255, 0, 0));
        QCOMPARE(colourOfLine(log, 2), QColor(255, 255, 0));
    }

    // The count is tested before a line is added: with 500 lines the next one still joins them,
    // making 501, and the one after that empties the log and stands alone.
    void logEmptiesItselfPastFiveHundredLines() {
        TForm5 log;
        for (int i = 0; i < 500; ++i)
            log.AddPrompt(0xFF0000, QString::number(i));
        QCOMPARE(log.lineCount(), 500);
        log.AddPrompt(0xFF0000, QStringLiteral("501st"));
        QCOMPARE(log.lineCount(), 501);
        // The two blanks in the ending tell line "0" from others that end in the same digit, such
        // as "10" or "500".
        QVERIFY(textOfLine(log, 0).endsWith(QStringLiteral("  0")));
        log.AddPrompt(0x0000FF, QStringLiteral("first again"));
        QCOMPARE(log.lineCount(), 1);
        QVERIFY(textOfLine(log, 0).endsWith(QStringLiteral("  first again")));
        QCOMPARE(colourOfLine(log, 0), QColor(255, 0, 0));
    }

    void clearEmptiesAndTheNextNoticeIsFirst() {
        TForm5 log;
        log.AddPrompt(0xFF0000, QStringLiteral("a"));
        log.AddPrompt(0xFF0000, QStringLiteral("b"));
        log.N1->trigger();
        // An empty QTextDocument still has one block, so the count must be 0 here and not the
        // document's block count.
        QCOMPARE(log.lineCount(), 0);
        log.AddPrompt(0xFF0000, QStringLiteral("c"));
        QCOMPARE(log.lineCount(), 1);
        QVERIFY(textOfLine(log, 0).endsWith(QStringLiteral("  c")));
    }

    // The pane is made when the window first shows: what was noted before shows then, each
    // line with the time and colour it came with, and the 500-line rule held meanwhile.
    void noticesBeforeThePaneShowWithTheirOwnTimes() {
        const QDateTime first(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QDateTime later = first.addSecs(3600);
        clock_source::setOverride([first] { return first; });
        TForm5 log;
        for (int i = 0; i <= 500; ++i)
            log.AddPrompt(0xFF0000, QString::number(i));
        QCOMPARE(log.lineCount(), 501);
        log.AddPrompt(0x0000FF, QStringLiteral("kept"));
        log.AddPrompt(0x00FF00, QStringLiteral("then"));
        // The clock moves on an hour before the pane exists; lines stamped at showing would read
        // an hour late.
        clock_source::setOverride([later] { return later; });
        QVERIFY(!log.controlsBuilt());
        log.show();
        QVERIFY(log.controlsBuilt());
        QCOMPARE(log.lineCount(), 2);
        QCOMPARE(textOfLine(log, 0), short_date_long_time_text(first) + QStringLiteral("  kept"));
        QCOMPARE(colourOfLine(log, 0), QColor(255, 0, 0));
        QCOMPARE(colourOfLine(log, 1), QColor(0, 255, 0));
        log.AddPrompt(0xFF0000, QStringLiteral("after"));
        QCOMPARE(textOfLine(log, 2), short_date_long_time_text(later) + QStringLiteral("  after"));
    }

    void modelNoticesReachTheLogOnceInstalled() {
        TForm5 log;
        LogSink::install(&log);
        log_prompt(log_colour::red, QStringLiteral("请先创建节目!"));
        // The sink is taken out before the check, which returns on failure and destroys the local
        // log.
        LogSink::install(nullptr);
        QVERIFY(textOfLine(log, 0).endsWith(QStringLiteral("  请先创建节目!")));
    }

    // What the model says in a box often carries a file's name or text: the box shows it as
    // it stands, whatever marks it holds.
    void aNoticeIsShownAsPlainText() {
        TForm5 log;
        const QString text = QStringLiteral("<b>节目文件</b> <img src=x> /prj/a&amp;b.led");
        QString shown;
        // Starts at a value other than the expected one, so the last check fails if the box was
        // never reached.
        Qt::TextFormat format = Qt::AutoText;
        // Queued before showMessage(), which blocks while the box is open; the timer fires inside
        // the box's own event loop, and accept() lets the call return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            format = box->textFormat();
            box->accept();
        });
        log.showMessage(text);
        QCOMPARE(shown, text);
        QCOMPARE(format, Qt::PlainText);
    }
};

QTEST_MAIN(LogWindowTest)
#include "tst_log_window.moc"
