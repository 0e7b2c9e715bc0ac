// The attribute panel's frame: geometry edits and their deferred redraw, the name edit,
// the effect and colour lists and the captions.

#include "panel_session.h"

#include "mainwindow/tform4.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/fixed_text.h"
#include "regions/richtext/rich_text_file.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

// Each test runs against its own PanelSession and reaches the windows through the globals Form1,
// Form2 and Form3. Redraws are mostly detected through the item: a test sets page_count to -1, and
// a drawing of the region puts the real count back.
class AttributeFrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;

    // The colour of the middle of colour item `index` as the list draws it.
    QColor swatchColour(OwnerDrawnComboBox* list, int index) {
        // Paints the item through the list's own drawing code into a 40 × 18 image, so the pixel
        // at (20, 9) is its middle. The painter is ended before the image is read.
        QImage image(40, 18, QImage::Format_RGB32);
        QPainter painter(&image);
        list->drawItem(painter, image.rect(), index, false);
        painter.end();
        return image.pixelColor(20, 9);
    }

private Q_SLOTS:
    void init() { p = std::make_unique<PanelSession>(); }
    void cleanup() { p.reset(); }

    // An image/text region showing a one-page document: every drawing of the region counts
    // the document's pages into the item, which tells when the region was drawn.
    file_item_struct* drawnItem() {
        // Qt Test runs only private slots that return void, so this helper is not taken for a test
        // although it stands among them. It returns null when the document cannot be saved or
        // added, and callers check that first, because QVERIFY cannot be used in a function that
        // returns a value.
        window_struct* region = p->addRegion(kind_image_text);
        QTextDocument document;
        document.setPlainText(QStringLiteral("A"));
        const QString path = p->s.folder.file(QStringLiteral("a.rvt"));
        if (!rich_text_file::save(path, document) ||
            !add_media_file(media_root->current_screen, path))
            return nullptr;
        // Drawing directly gives the item its count of 1 now, without waiting for the deferred
        // redraw.
        Form3->DrawRegion(Form3, region);
        return region->current_file;
    }

    void sizeEditsRedrawOnceAfterTheLastOne() {
        file_item_struct* item = drawnItem();
        QVERIFY(item);
        QCOMPARE(item->page_count, 1);
        window_struct* region = p->region();
        item->page_count = -1;
        // Three widths and a height arrive without the event loop running in between. The record
        // and the box take each value at once, while the redraw waits.
        for (int width : {61, 62, 63})
            Form3->spnl_windows->ud_win_w->setValue(width);
        Form3->spnl_windows->ud_win_h->setValue(41);
        QCOMPARE(region->width, 63);
        QCOMPARE(region->height, 41);
        QCOMPARE(region->box->width(), 63);
        // Still -1: four edits have been applied and nothing has been drawn.
        QCOMPARE(item->page_count, -1);
        QTRY_COMPARE_WITH_TIMEOUT(item->page_count, 1, 1000);
        item->page_count = -1;
        // After the one redraw the mark is set again. A timer that kept firing, or one redraw per
        // edit, would turn it back to 1 during this wait.
        QTest::qWait(300);
        QCOMPARE(item->page_count, -1);
    }

    void movesNeverRedraw() {
        file_item_struct* item = drawnItem();
        QVERIFY(item);
        item->page_count = -1;
        Form3->spnl_windows->ud_win_x->setValue(7);
        Form3->spnl_windows->ud_win_y->setValue(9);
        QCOMPARE(p->region()->left, 7);
        QCOMPARE(p->region()->top, 9);
        // tmr_key is the timer behind the deferred redraw. A move leaves the picture's content as
        // it was, so the timer must not even start; the wait below confirms that nothing is drawn
        // by another route.
        QVERIFY(!Form3->tmr_key->isActive());
        QTest::qWait(250);
        QCOMPARE(item->page_count, -1);
    }

    void geometryUnderTheLoadingMarkOrWithoutRegionWritesNothing() {
        window_struct* region = p->addRegion(kind_image_text);
        const int left = region->left;
        // While this mark is set, a changed value counts as the panel filling its own controls and
        // must not reach the record. The value has to differ from the current one, hence left + 5,
        // because a spin box sends no signal when its value stays the same. The mark is cleared
        // before the checks so that it does not linger.
        Form3->FLoading = 85;
        Form3->spnl_windows->ud_win_x->setValue(left + 5);
        Form3->FLoading = 0;
        QCOMPARE(region->left, left);
        QVERIFY(!Form3->tmr_key->isActive());
    }

    void geometryRanges() {
        QCOMPARE(Form3->spnl_windows->ud_win_w->maximum(), 4096);
        QCOMPARE(Form3->spnl_windows->ud_win_h->maximum(), 512);
        QCOMPARE(Form3->spnl_windows->ud_win_x->maximum(), 4095);
        window_struct* region = p->addRegion(kind_image_text);
        // The spin box cuts 600 down to its maximum, so the region receives 512.
        Form3->spnl_windows->ud_win_h->setValue(600);
        QCOMPARE(region->height, 512);
    }

    // Each edit writes its own field: sizes the edits cannot show (a region read from a file)
    // survive an edit of another field.
    void aGeometryEditWritesOnlyItsOwnField() {
        window_struct* region = p->addRegion(kind_image_text);
        // Both sizes lie beyond the edits' limits of 4096 and 512. They are written straight into
        // the record, since the edits could not produce them.
        region->width = 5000;
        region->height = 600;
        // Selecting the region again loads the page. The height edit then shows 512 while the
        // record must keep 600, so what is shown and what is stored differ from here on.
        p->reselectRegion();
        QCOMPARE(Form3->spnl_windows->ud_win_h->value(), 512);
        Form3->spnl_windows->ud_win_x->setValue(3);
        Form3->spnl_windows->ud_win_y->setValue(4);
        QCOMPARE(region->left, 3);
        QCOMPARE(region->top, 4);
        QCOMPARE(region->width, 5000);
        QCOMPARE(region->height, 600);
        // The box takes its size from the record. Had the move written back all four edits, it
        // would have shrunk to 4096 × 512.
        QCOMPARE(region->box->geometry(), QRect(3, 4, 5000, 600));
        // A width edit is the sharper case: the width becomes 70, but the height must stay 600 and
        // not turn into the 512 on display.
        Form3->spnl_windows->ud_win_w->setValue(70);
        QCOMPARE(region->width, 70);
        QCOMPARE(region->height, 600);
        QCOMPARE(region->box->height(), 600);
    }

    void namesThatDoNotFitAreRefused() {
        window_struct* region = p->addRegion(kind_image_text);
        QTreeWidgetItem* node = p->programNode()->child(0);
        Form3->edt_win_nameChange(QStringLiteral("门口"));
        QCOMPARE(fixed_text(region->name), QStringLiteral("门口"));
        QCOMPARE(node->text(0), QStringLiteral("门口"));
        // One character too long, as the name's last place is kept free: the edit itself allows
        // name_capacity - 1. The handler is called directly because the edit would not let this
        // text be typed. A refused name leaves both the record and the tree node with the old one,
        // not with a shortened copy.
        const QString longName(name_capacity, QLatin1Char('x'));
        Form3->edt_win_nameChange(longName);
        QCOMPARE(fixed_text(region->name), QStringLiteral("门口"));
        QCOMPARE(node->text(0), QStringLiteral("门口"));
        QCOMPARE(Form3->spnl_windows->edt_win_name->maxLength(), name_capacity - 1);

        // The screen node renames nothing.
        Form2->selectNode(Form2->screenNode());
        // The region still exists but is no longer the selected node, so a name arriving now must
        // not reach it.
        Form3->edt_win_nameChange(QStringLiteral("x"));
        QCOMPARE(fixed_text(region->name), QStringLiteral("门口"));
    }

    void effectListsHoldThirtyTwoItems() {
        // Pages make their controls on demand, so the list pointers are usable only after
        // ensureBuilt. The element type is spelled out because the pages are of different classes
        // and a braced list of them has no type of its own.
        for (RegionPage* page : std::initializer_list<RegionPage*>{
                 Form3->ts_img_txt, Form3->ts_single, Form3->ts_dtzk})
            page->ensureBuilt();
        for (QComboBox* list : {Form3->ts_img_txt->cbb_tj, Form3->ts_single->cbb_tj_single,
                                Form3->ts_dtzk->cbb_dtzk_action})
            QCOMPARE(list->count(), 32);
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(0), QStringLiteral("1.随机"));
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(1), QStringLiteral("2.立即显示"));
        // The last effect differs by page: image/text ends with a continuous move up, the other
        // two with a continuous move left. Code that fills these lists cannot share one set of
        // texts unchanged.
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(31), QStringLiteral("32.连续上移"));
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(31), QStringLiteral("32.连续左移"));
        QCOMPARE(Form3->ts_dtzk->cbb_dtzk_action->itemText(31), QStringLiteral("32.连续左移"));
        QCOMPARE(Form3->ts_img_txt->cbb_speed->itemText(0), QStringLiteral("1(最快)"));
        QCOMPARE(Form3->ts_img_txt->cbb_speed->itemText(15), QStringLiteral("16(最慢)"));
        Form3->pnl_win_frame->ensureBuilt();
        // Index 7 is speed 8, since the speed lists count from 1.
        QCOMPARE(Form3->pnl_win_frame->cbb_win_frame_speed->currentIndex(), 7);
    }

    // The two file-speed lists start with the text "5" and no selection.
    void fileSpeedListsStartShowingFive() {
        Form3->ts_img_txt->ensureBuilt();
        Form3->ts_single->ensureBuilt();
        for (QComboBox* list : {Form3->ts_img_txt->cbb_speed, Form3->ts_single->cbb_speed_single}) {
            // Without a selection a combo box shows its placeholder, so the "5" on screen is not a
            // chosen item and currentIndex cannot be read as a speed.
            QCOMPARE(list->currentIndex(), -1);
            QCOMPARE(list->placeholderText(), QStringLiteral("5"));
        }
    }

    void colourListsShowTheScreensColours() {
        // The colours stand in list order, because both the number of items and the colour at each
        // index are compared.
        const struct {
            uint8_t mode;
            QList<QColor> colours;
        } table[] = {
            {colour_single, {Qt::red}},
            {colour_two, {Qt::red, Qt::green, Qt::yellow}},
            {colour_full,
             {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::white}},
        };
        Form3->ts_single->ensureBuilt();
        Form3->ts_prg->ensureBuilt();
        Form3->pnl_win_frame->ensureBuilt();
        for (const auto& row : table) {
            p->playList()->card.colour_mode = row.mode;
            // Changing the card's mode does not refill the lists by itself; this call does, so it
            // has to follow the assignment.
            Form3->ApplyColourMode();
            for (OwnerDrawnComboBox* list :
                 {Form3->ts_prg->prg_frame->cbb_frame_color,
                  Form3->pnl_win_frame->cbb_win_frame_color, Form3->ts_single->cbb_color}) {
                // The modes hold 1, 3 and 7 colours. Comparing the count first catches items left
                // over or added twice by a refill, which the loop over the expected colours would
                // miss.
                QCOMPARE(list->count(), row.colours.size());
                for (int i = 0; i < row.colours.size(); ++i)
                    QCOMPARE(swatchColour(list, i), row.colours[i]);
            }
        }
        // A list not yet refilled for a new mode keeps drawing the colours it names.
        p->playList()->card.colour_mode = colour_single;
        // Item 6 is white, the last of the seven full-colour entries. The card now says single
        // colour, which has only item 0, so drawing by the card's mode would find no colour for
        // it.
        QCOMPARE(swatchColour(Form3->ts_single->cbb_color, 6), QColor(Qt::white));
    }

    void captionsFromTheLanguageFile() {
        QFile fixture(test_data(QStringLiteral("panel/language.ini")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray texts = fixture.readAll();
        // The old session has to go before the new one is made. Plain assignment would build the
        // new one first, and the old one's destructor would then clear the file chooser and the
        // modal runner the new one had just set.
        p.reset();
        // The language files are written by the prepare step, which runs before the windows are
        // made, so they are in place at start-up. Capturing the texts by reference is fine, as the
        // step runs inside the constructor.
        p = std::make_unique<PanelSession>([&texts](AppSession& s) {
            s.folder.write(QStringLiteral("lang/language.ini"),
                           "[language]\r\ncounts=1\r\n[1]\r\nname=Test\r\nfile=test.ini\r\n");
            s.folder.write(QStringLiteral("lang/test.ini"), texts);
        });
        // These two pages are built before the language is chosen, so their existing controls must
        // be given new texts. The pages further down cover the other path, where controls are made
        // afterwards.
        Form3->ts_img_txt->ensureBuilt();
        Form3->ts_single->ensureBuilt();
        // A choice other than the first, so that the check for index 0 below can tell whether the
        // list was refilled.
        Form3->ts_single->cbb_tj_single->setCurrentIndex(4);
        // The list file names a single language, so item 0 is the test one.
        Form1->languageItems()[0]->trigger();
        // The template pages are made after the choice and take its captions then.
        for (RegionPage* page : std::initializer_list<RegionPage*>{
                 Form3->ts_sensor, Form3->ts_analog_2, Form3->ts_keep_time, Form3->ts_time,
                 Form3->ts_mult_fun}) {
            // Were a page already built here, the test would quietly check the relabelling path
            // instead of the building one.
            QVERIFY(!page->controlsBuilt());
            page->ensureBuilt();
        }
        // So is the region border, shown for no region yet.
        QVERIFY(!Form3->pnl_win_frame->controlsBuilt());
        Form3->pnl_win_frame->ensureBuilt();

        // Texts the file gives.
        QCOMPARE(Form3->pnl_win_frame->chk_win_frame->text(), QStringLiteral("Zone border"));
        QCOMPARE(Form3->ts_img_txt->lbl_stay->text(), QStringLiteral("Hold"));
        QCOMPARE(Form3->ts_single->lbl_single_stay->text(), QStringLiteral("Hold"));
        QCOMPARE(Form3->ts_img_txt->sbtn_new_txt->text(), QStringLiteral("Create"));
        QCOMPARE(Form3->ts_img_txt->strg1->horizontalHeaderItem(0)->text(), QStringLiteral("#"));
        QCOMPARE(Form3->ts_single->cbb_rotate->itemText(1), QStringLiteral("Quarter turn"));
        for (QComboBox* list : {Form3->ts_img_txt->cbb_speed, Form3->ts_single->cbb_speed_single,
                                Form3->ts_prg->prg_frame->cbb_frame_speed,
                                Form3->pnl_win_frame->cbb_win_frame_speed}) {
            // The two ends of a speed list carry words, while index 7 between them reads as its
            // bare number, 8.
            QCOMPARE(list->itemText(15), QStringLiteral("Slow"));
            QCOMPARE(list->itemText(0), QStringLiteral("1(Fastest)"));
            QCOMPARE(list->itemText(7), QStringLiteral("8"));
        }
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(1), QStringLiteral("2.Still"));
        QCOMPARE(Form3->ts_single->cbb_tj_single->itemText(31), QStringLiteral("32.Crawl"));
        // The border's action list shows the bare name, where the effect lists put the item's
        // number in front, as in "2.Still".
        QCOMPARE(Form3->pnl_win_frame->cbb_win_frame_action->itemText(0), QStringLiteral("Still"));
        // Keys the file lacks take their English texts.
        QCOMPARE(Form3->ts_single->cbb_align->itemText(2), QStringLiteral("Bottom"));
        // Item 1 of this same list came from the file, so the fallback works item by item and not
        // for a whole list.
        QCOMPARE(Form3->ts_single->cbb_rotate->itemText(0), QStringLiteral("Rotate 0°"));
        QCOMPARE(Form3->pnl_win_frame->rb_win_frame_db->text(), QStringLiteral("Multi Colour"));
        QCOMPARE(Form3->ts_img_txt->strg1->horizontalHeaderItem(5)->text(),
                 QStringLiteral("Page Count"));
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(2), QStringLiteral("3.MoveLeft"));
        // The image/text list keeps its own continuous move.
        QCOMPARE(Form3->ts_img_txt->cbb_tj->itemText(31), QStringLiteral("32.连续上移"));
        // Item 4 was chosen before the language changed. Refilling the list drops that choice and
        // leaves the first item current.
        QCOMPARE(Form3->ts_single->cbb_tj_single->currentIndex(), 0);

        // The template pages: one text for every fixed-text box, one for every unit box.
        SensorPage* sensor = Form3->ts_sensor;
        // The five boxes sit on three different pages, so a page that looked up a text of its own
        // would stand out here.
        for (QCheckBox* box : {sensor->chk_sensor_temp_txt, sensor->chk_sensor_humidity_txt,
                               sensor->chk_sensor_noise_txt, Form3->ts_analog_2->chk_dial_txt,
                               Form3->ts_keep_time->chk_kpt_txt})
            QCOMPARE(box->text(), QStringLiteral("Fixed words"));
        for (QCheckBox* box : {sensor->chk_sensor_temp_unit, sensor->chk_sensor_humidity_unit,
                               sensor->chk_sensor_noise_unit})
            QCOMPARE(box->text(), QStringLiteral("Measure"));
        QCOMPARE(sensor->chk_sor_humidity->text(), QStringLiteral("Humidity"));
        QCOMPARE(Form3->ts_time->rb_time_multi->text(), QStringLiteral("Multi-Line"));
        QCOMPARE(Form3->ts_time->lbl_digit_action->text(), QStringLiteral("Method"));
        QCOMPARE(Form3->ts_keep_time->chk_kpt_txt_top->text(), QStringLiteral("Text in front"));
        QCOMPARE(Form3->ts_keep_time->rb_kp_time_line_single->text(),
                 QStringLiteral("Single Line"));
        QCOMPARE(Form3->ts_analog_2->cbb_hour_mark_type->itemText(1), QStringLiteral("Figure"));
        QCOMPARE(Form3->ts_analog_2->lbl_hour_mark->text(), QStringLiteral("Hour Point"));
        // Captions that keep their built-in texts under every language.
        QCOMPARE(Form3->ts_time->chk_auto_move_left->text(),
                 QStringLiteral("超出区域范围时滚动显示"));
        // The other speed lists read "1(Fastest)" by now. This one must be left out when the speed
        // texts are replaced.
        QCOMPARE(Form3->ts_time->cbb_auto_move_speed->itemText(0), QStringLiteral("1(最快)"));
        QCOMPARE(Form3->ts_keep_time->chk_time_accumulate->text(), QStringLiteral("计时累加"));
        QCOMPARE(Form3->ts_mult_fun->grp_custom_time->title(), QStringLiteral("自定义格式"));
    }
};

QTEST_MAIN(AttributeFrameTest)
#include "tst_attribute_frame.moc"
