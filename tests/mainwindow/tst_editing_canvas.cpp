// The editing canvas driven as the user drives it: mouse events go through the window
// system (so that grabs and hidden widgets count as they do on screen), and the clock runs.

#include "app/support/app_session.h"

#include "mainwindow/tform17.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tscroll_box_ex.h"
#include "regions/panel/owner_drawn_combo_box.h"
#include "regions/panel/tform3.h"
#include "regions/richtext/laid_out_document_cache.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSaveFile>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

box_rect rectOf(const window_struct& region) {
    return {region.left, region.top, region.width, region.height};
}

box_rect geometryEdits() {
    const PositionPanel* edits = Form3->spnl_windows;
    return {edits->ud_win_x->value(), edits->ud_win_y->value(), edits->ud_win_w->value(),
            edits->ud_win_h->value()};
}

// The colours the canvas shows in the bands `from` to `to` - 1 pixels in from its edges.
QSet<QRgb> bandColours(int from, int to) {
    const QImage shown = Form4->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = shown.width();
    const int h = shown.height();
    QSet<QRgb> colours;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int depth = qMin(qMin(x, y), qMin(w - 1 - x, h - 1 - y));
            if (depth >= from && depth < to)
                colours.insert(shown.pixel(x, y));
        }
    }
    return colours;
}

QSet<QRgb> edgeColours() {
    return bandColours(0, 1);
}

const QSet<QRgb> no_border{qRgb(0, 0, 0)};
const QSet<QRgb> green_border{qRgb(0, 0, 0), qRgb(0, 255, 0)};
const QSet<QRgb> red_border{qRgb(0, 0, 0), qRgb(255, 0, 0)};

// Clicks a check box on its square, where a click always lands whatever the box's width.
void clickCheckBox(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, square.center());
}

// Chooses `item` of a closed list from the keyboard, as a user does.
void chooseByKeys(QComboBox* list, int item) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), item);
}

char* rectText(const box_rect& r) {
    return QTest::toString(QStringLiteral("(%1, %2, %3 x %4)").arg(r.x).arg(r.y).arg(r.w).arg(r.h));
}

} // namespace

namespace QTest {
template <> char* toString(const box_rect& r) {
    return rectText(r);
}
} // namespace QTest

class EditingCanvasTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    QDateTime now{QDate(2024, 5, 6), QTime(10, 20, 30)};

    program_struct* currentProgram() { return s->playList()->current_program; }
    ProgramBorderEditor* programBorder() {
        Form3->ts_prg->ensureBuilt();
        return Form3->ts_prg->prg_frame;
    }
    void clickProgramNode(int index) {
        QTreeWidget* tree = Form2->tv1;
        const QRect row = tree->visualItemRect(Form2->screenNode()->child(index));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(Form2->selectedNode(), Form2->screenNode()->child(index));
    }
    // Program-1 with a green border of one row.
    void greenBorderOnTheFirstProgram() {
        clickCheckBox(programBorder()->chk_prg_frame);
        QVERIFY(currentProgram()->frame);
        chooseByKeys(programBorder()->cbb_frame_color, 1);
        QTRY_COMPARE(edgeColours(), green_border);
    }
    QWindow* window() { return Form1->windowHandle(); }
    QPoint inWindow(QWidget* w, const QPoint& at) { return w->mapTo(Form1, at); }

    // A region of `kind` at `r` on a 512 × 256 sign, selected, its box drawn.
    window_struct* selectedRegion(int kind, const box_rect& r) {
        Form1->AddRegion(kind);
        window_struct* region = currentProgram()->current_window;
        Form3->enterGeometry(r);
        Form3->tmr_keyTimer();
        return region;
    }

private Q_SLOTS:
    void init() {
        clock_source::setOverride([this] { return now; });
        s = std::make_unique<AppSession>();
        s->start();
        // Room for the whole canvas on the window, whatever the platform's screen.
        Form1->setWindowState(Qt::WindowNoState);
        Form1->resize(1366, 768);
        s->playList()->card.width = 512;
        s->playList()->card.height = 256;
        Form2->selectNode(Form2->screenNode());
        Form1->sbtn_programClick();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanup() { s.reset(); }

    // Every handle follows a drag of thirty one-pixel moves to the end; when the button
    // comes up, the region, the geometry edits and the box agree, the box shows the region
    // drawn again and the size tip is gone.
    void everyHandleFollowsTheWholeDrag_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<box_rect>("expected");
        // From (100, 60, 120, 80); edge handles are also pushed sideways, which they ignore.
        QTest::newRow("top-left") << int(handle_top_left) << QPoint(-1, -1)
                                  << box_rect{70, 30, 150, 110};
        QTest::newRow("top") << int(handle_top) << QPoint(1, -1) << box_rect{100, 30, 120, 110};
        QTest::newRow("top-right")
            << int(handle_top_right) << QPoint(1, -1) << box_rect{100, 30, 150, 110};
        QTest::newRow("right") << int(handle_right) << QPoint(1, 1) << box_rect{100, 60, 150, 80};
        QTest::newRow("bottom-right")
            << int(handle_bottom_right) << QPoint(1, 1) << box_rect{100, 60, 150, 110};
        QTest::newRow("bottom") << int(handle_bottom) << QPoint(-1, 1)
                                << box_rect{100, 60, 120, 110};
        QTest::newRow("bottom-left")
            << int(handle_bottom_left) << QPoint(-1, 1) << box_rect{70, 60, 150, 110};
        QTest::newRow("left") << int(handle_left) << QPoint(-1, -1) << box_rect{70, 60, 150, 80};
        QTest::newRow("inwards, bottom-right")
            << int(handle_bottom_right) << QPoint(-1, -1) << box_rect{100, 60, 90, 50};
    }

    void everyHandleFollowsTheWholeDrag() {
        QFETCH(int, tag);
        QFETCH(QPoint, step);
        QFETCH(box_rect, expected);
        window_struct* region = selectedRegion(kind_time, {100, 60, 120, 80});
        TScrollBoxEx* box = region->box;
        QWidget* handle = box->handle(tag);
        QVERIFY(handle->isVisible());
        QPoint at = inWindow(handle, handle->rect().center());
        QCOMPARE(Form1->childAt(at), handle);

        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        for (int i = 1; i <= 30; ++i) {
            at += step;
            QTest::mouseMove(window(), at);
            if (i == 15) {
                // Half way the box has followed every move and the tip shows its size.
                QCOMPARE(box->width(), 120 + (expected.w - 120) / 2);
                QCOMPARE(box->height(), 80 + (expected.h - 80) / 2);
                QVERIFY(Form17->isVisible());
            }
        }
        QCOMPARE(Form17->text(), QStringLiteral("%1 x %2").arg(expected.w).arg(expected.h));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at);

        const box_rect boxNow{box->x(), box->y(), box->width(), box->height()};
        QCOMPARE(boxNow, expected);
        QCOMPARE(rectOf(*region), expected);
        QCOMPARE(geometryEdits(), expected);
        QVERIFY(!Form17->isVisible());
        QVERIFY(box->handle(tag)->isVisible());
        const QImage shown = box->picture();
        Form3->DrawRegion(Form3, region);
        QCOMPARE(shown, box->picture());
    }

    // The canvas shows the border of the program selected, or none: never one left by the
    // program shown before, or by the border before it was switched off.
    void canvasShowsOnlyTheSelectedProgramsBorder() {
        greenBorderOnTheFirstProgram();
        QTest::mouseClick(Form1->btn_program, Qt::LeftButton);
        QCOMPARE(currentProgram(), program_at(s->playList(), 1));
        QVERIFY(!programBorder()->chk_prg_frame->isChecked());
        QTRY_COMPARE(edgeColours(), no_border);
        QTest::qWait(60);
        QCOMPARE(edgeColours(), no_border);

        // Switched on, the new program's border takes the first colour; off, it goes.
        clickCheckBox(programBorder()->chk_prg_frame);
        QTRY_COMPARE(edgeColours(), red_border);
        clickCheckBox(programBorder()->chk_prg_frame);
        QVERIFY(!currentProgram()->frame);
        QTRY_COMPARE(edgeColours(), no_border);
        QTest::qWait(60);
        QCOMPARE(edgeColours(), no_border);

        clickProgramNode(0);
        QTRY_COMPARE(edgeColours(), green_border);
        clickProgramNode(1);
        QTRY_COMPARE(edgeColours(), no_border);
    }

    // A border made narrower leaves none of its former rows inside it.
    void narrowerBorderLeavesNoRowsBehind() {
        clickCheckBox(programBorder()->chk_prg_frame);
        chooseByKeys(programBorder()->cbb_frame_single, 5); // 3 rows
        QCOMPARE(currentProgram()->frame_width, 3);
        QTRY_VERIFY(bandColours(1, 3) != no_border);
        chooseByKeys(programBorder()->cbb_frame_single, 0); // 1 row
        QCOMPARE(currentProgram()->frame_width, 1);
        QTRY_COMPARE(bandColours(1, 3), no_border);
        QCOMPARE(edgeColours(), red_border);
    }

    // Programs that are gone take their border with them; a canvas laid out again keeps the
    // current program's.
    void borderFollowsTheProgramsThere() {
        greenBorderOnTheFirstProgram();
        Form1->resize(Form1->width() - 100, Form1->height() - 50);
        QTest::qWait(60);
        QCOMPARE(edgeColours(), green_border);

        s->answerQuestions = true;
        QTest::mouseClick(Form1->btn_delete, Qt::LeftButton);
        QCOMPARE(s->playList()->program_count, 0);
        QTRY_COMPARE(edgeColours(), no_border);

        QTest::mouseClick(Form1->btn_program, Qt::LeftButton);
        greenBorderOnTheFirstProgram();
        QTest::mouseClick(Form1->btn_new, Qt::LeftButton);
        QCOMPARE(s->playList()->program_count, 0);
        QTRY_COMPARE(edgeColours(), no_border);
    }

    // A click on a program draws its regions again: a document whose file did not change is
    // not read and laid out again, and one whose file changed is, its box showing what the
    // file now holds.
    void clickOnAProgramLaysOutOnlyTheDocumentsThatChanged() {
        const QString path = s->folder.write(QStringLiteral("doc/words.txt"), "abc\r\ndef");
        window_struct* region = selectedRegion(kind_image_text, {0, 0, 128, 32});
        QVERIFY(add_media_file(media_root->current_screen, path));
        Form3->DrawRegion(Form3, region);
        const QImage shown = region->box->picture();
        QTest::mouseClick(Form1->btn_program, Qt::LeftButton); // a second program, empty
        const quint64 before = LaidOutDocumentCache::layoutCount();
        for (int click = 0; click < 3; ++click) {
            clickProgramNode(0);
            clickProgramNode(1);
        }
        clickProgramNode(0);
        QCOMPARE(LaidOutDocumentCache::layoutCount(), before);
        QCOMPARE(region->box->picture(), shown);

        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("   \r\n   "), 8);
        QVERIFY(file.commit());
        clickProgramNode(1);
        clickProgramNode(0);
        QCOMPARE(LaidOutDocumentCache::layoutCount(), before + 1);
        QVERIFY(region->box->picture() != shown);
    }

    // Boxes of regions that show the clock follow it without anything else redrawing them.
    void clockRegionsFollowTheClock() {
        s->playList()->card.colour_mode = colour_full;
        media_root->current_screen->max_regions = 16;
        QList<window_struct*> regions;
        int top = 0;
        for (int kind : {kind_time, kind_timer, kind_dial, kind_multi_function}) {
            regions.append(selectedRegion(kind, {0, top, 200, 60}));
            top += 64;
        }
        QList<QImage> before;
        for (window_struct* region : regions)
            before.append(region->box->picture());
        now = now.addSecs(3 * 86400 + 3 * 3600 + 7 * 60 + 11);
        QTRY_VERIFY_WITH_TIMEOUT(regions[0]->box->picture() != before[0], 2000);
        QTest::qWait(50);
        for (int i = 0; i < regions.size(); ++i) {
            QVERIFY2(regions[i]->box->picture() != before[i], qPrintable(QString::number(i)));
            const QImage shown = regions[i]->box->picture();
            Form3->DrawRegion(Form3, regions[i]);
            QVERIFY2(shown == regions[i]->box->picture(), qPrintable(QString::number(i)));
        }
    }
};

QTEST_MAIN(EditingCanvasTest)
#include "tst_editing_canvas.moc"
