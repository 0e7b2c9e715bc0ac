// Every editable text box of the attribute panel pasted into with nothing on the clipboard:
// an X clipboard nobody has copied to holds data of no format at all, which Qt's own paste
// does not expect.  The box keeps what it had.

#include "panel_session.h"

#include "regions/panel/dynamic_font_page.h"
#include "regions/panel/multi_function_page.h"
#include "regions/panel/program_page.h"
#include "regions/panel/subtitle_page.h"

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>

class TextBoxPasteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    static QString textOf(QWidget* box) {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            return plain->toPlainText();
        if (auto* rich = qobject_cast<QTextEdit*>(box))
            return rich->toPlainText();
        return QString();
    }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        media_root->current_screen->max_regions = 16;
    }
    void cleanup() { p.reset(); }

    void pastingNothingLeavesTheBoxAlone_data() {
        QTest::addColumn<bool>("noFormat");
        QTest::newRow("data of no format") << true;
        QTest::newRow("no data") << false;
    }
    void pastingNothingLeavesTheBoxAlone() {
        QFETCH(bool, noFormat);
        struct Box {
            const char* what;
            int kind; // the region shown, or -1 for the program
            std::function<QWidget*()> box;
        };
        const Box boxes[] = {
            {"speech text", -1, [] { return Form3->ts_prg->mmo_tts; }},
            {"subtitle", kind_subtitle, [] { return Form3->ts_single->redt_single; }},
            {"multi-function template", kind_multi_function,
             [] { return Form3->ts_mult_fun->mmo_custom_time; }},
            {"multi-function glyphs", kind_multi_function,
             [] { return Form3->ts_mult_fun->mmo_custom_strings; }},
            {"dynamic font text", kind_dynamic_font,
             [] { return Form3->ts_dtzk->mmo_dtzk_default_txt; }},
        };
        for (const Box& b : boxes) {
            if (b.kind >= 0)
                p->addRegion(b.kind);
            else {
                p->program()->tts.enable = 1; // the speech text is for a program that speaks
                Form2->selectNode(Form2->screenNode());
                Form2->selectNode(p->programNode());
            }
            QWidget* box = b.box();
            QVERIFY2(box && box->isEnabled(), b.what);
            box->setFocus();
            typeText(box, QStringLiteral("ab"));
            const QString before = textOf(box);
            if (noFormat)
                QApplication::clipboard()->setMimeData(new QMimeData);
            else
                QApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(textOf(box), before);
        }
    }
};

QTEST_MAIN(TextBoxPasteTest)
#include "tst_text_box_paste.moc"
