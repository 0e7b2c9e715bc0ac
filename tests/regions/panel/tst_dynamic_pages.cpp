// The dynamic font library and dynamic drawing pages: the region's number, the font library
// settings and the default text with its entry.

#include "panel_session.h"

#include "mainwindow/tscroll_box_ex.h"
#include "model/fixed_text.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

// Checks how the two dynamic pages store a region's number and, for the font library, its display
// settings and default text. A control's item index is seldom the stored value: numbers become one
// character, font sizes their pixel value and effects a shifted code. The tests therefore compare
// the record after an edit and the controls after a reload, which must not write anything back.
class DynamicPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    DynamicFontPage* fontPage() const { return Form3->ts_dtzk; }
    DynamicDrawPage* drawPage() const { return Form3->ts_dy_draw; }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        media_root->current_screen->max_regions = 16;
    }
    void cleanup() { p.reset(); }

    void fontLibraryControls() {
        window_struct* region = p->addRegion(kind_dynamic_font);
        QCOMPARE(fontPage()->cbb_dtzk_no->currentText(), QStringLiteral("0"));
        QVERIFY(pixelsOf(region->box->picture(), qRgb(255, 0, 0)) >
                0); // the number, drawn as soon as the region is made

        chooseItem(fontPage()->cbb_dtzk_no, 11);
        // The number is kept in the template text as a lowercase hexadecimal digit: item 11 is
        // "b", item 15 would be "f".
        QCOMPARE(fixed_text(region->template_text), QStringLiteral("b"));
        chooseItem(fontPage()->cbb_dtzk_font_size, 6);
        QCOMPARE(region->font_size, 64);
        chooseItem(fontPage()->cbb_dtzk_type, 1);
        QCOMPARE(region->show_type, 1);
        chooseItem(fontPage()->cbb_dtzk_align, 1);
        QCOMPARE(region->font_para, 1);
        chooseItem(fontPage()->cbb_dtzk_speed, 15);
        QCOMPARE(region->speed, 15);
        // The effect list begins with code 255; after that the code is the item less one, so item
        // 31 stores 30.
        const struct {
            int item;
            int code;
        } effects[] = {{0, 255}, {1, 0}, {31, 30}};
        for (const auto& row : effects) {
            chooseItem(fontPage()->cbb_dtzk_action, row.item);
            QCOMPARE(int(region->action), row.code);
        }
        // Selecting everything first lets the typed 0 replace the old value instead of being added
        // to its digits.
        QTest::keyClick(fontPage()->ud_dtzk_stay, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fontPage()->ud_dtzk_stay, QStringLiteral("0"));
        QCOMPARE(region->stay, 0);
        fontPage()->mmo_dtzk_default_txt->setPlainText(QStringLiteral("欢迎\n光临"));
        // Line feeds become CR LF, and the last line gets one as well although the editor's text
        // has none.
        QCOMPARE(fixed_text(region->glyph_list), QStringLiteral("欢迎\r\n光临\r\n"));

        // Loaded again, the page shows what was set and writes nothing.
        region->action = 29;
        const QByteArray before = recordBytes(*region);
        p->reselectRegion();
        QCOMPARE(recordBytes(*region), before);
        QCOMPARE(fontPage()->cbb_dtzk_no->currentText(), QStringLiteral("b"));
        QCOMPARE(fontPage()->cbb_dtzk_font_size->currentText(), QStringLiteral("64"));
        QCOMPARE(fontPage()->cbb_dtzk_type->currentIndex(), 1);
        QCOMPARE(fontPage()->cbb_dtzk_align->currentIndex(), 1);
        QVERIFY(fontPage()->cbb_dtzk_action->currentText().startsWith(QStringLiteral("31.")));
        QCOMPARE(fontPage()->cbb_dtzk_speed->currentIndex(), 15);
        QCOMPARE(fontPage()->ud_dtzk_stay->value(), 0);
        QCOMPARE(fontPage()->mmo_dtzk_default_txt->toPlainText(), QStringLiteral("欢迎\n光临"));

        // Values no item stands for leave their lists without a choice.
        region->font_size = 20;
        set_fixed_text(region->template_text, QStringLiteral("g"));
        p->reselectRegion();
        QCOMPARE(fontPage()->cbb_dtzk_font_size->currentIndex(), -1);
        QCOMPARE(fontPage()->cbb_dtzk_no->currentIndex(), -1);
        QCOMPARE(region->font_size, 20);
    }

    // The closing CR LF counts towards the limit: 1021 + 2 = 1023 fits, 1022 + 2 = 1024 does not.
    // A refused text is not cut short; both the region and the editor go back to the last accepted
    // one.
    void aDefaultTextLongerThanTheRegionKeepsIsRefused() {
        window_struct* region = p->addRegion(kind_dynamic_font);
        fontPage()->mmo_dtzk_default_txt->setPlainText(QStringLiteral("旧"));
        // 1021 characters and their CR LF fill the field; one more is refused whole.
        fontPage()->mmo_dtzk_default_txt->setPlainText(QString(1021, QLatin1Char('a')));
        QCOMPARE(fixed_text(region->glyph_list).size(), 1023);
        fontPage()->mmo_dtzk_default_txt->setPlainText(QString(1022, QLatin1Char('b')));
        QCOMPARE(fixed_text(region->glyph_list), QString(1021, QLatin1Char('a')) + "\r\n");
        QCOMPARE(fontPage()->mmo_dtzk_default_txt->toPlainText(), QString(1021, QLatin1Char('a')));
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("默认文本不能超过1023个字符")});
    }

    void drawingNumber() {
        window_struct* region = p->addRegion(kind_dynamic_draw);
        QCOMPARE(drawPage()->cbb_dy_win_no->currentText(), QStringLiteral("0"));
        chooseItem(drawPage()->cbb_dy_win_no, 15);
        QCOMPARE(fixed_text(region->template_text), QStringLiteral("f"));
        // With the loading mark set, the choice moves the list but must not reach the region. It
        // is cleared again before the reload, which then brings the list back from item 2 to the
        // stored "f".
        Form3->FLoading = 85;
        chooseItem(drawPage()->cbb_dy_win_no, 2);
        Form3->FLoading = 0;
        QCOMPARE(fixed_text(region->template_text), QStringLiteral("f"));
        p->reselectRegion();
        QCOMPARE(drawPage()->cbb_dy_win_no->currentText(), QStringLiteral("f"));
    }
};

QTEST_MAIN(DynamicPagesTest)
#include "tst_dynamic_pages.moc"
