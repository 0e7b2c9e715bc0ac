// The festival page: its rows, adding, deleting and editing festivals, and the font of the
// greeting the canvas shows.

#include "panel_session.h"

#include "mainwindow/tform1.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/fixed_text.h"
#include "model/tables.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Checks the page that edits a region's festivals, which are kept as one text with a line per
// festival and fields split by "|?|". The table is only a view of that text: setList writes it and
// selects the region again, after which the rows, the selection and the edit controls are compared
// with it. Selecting a row comes before editing or deleting, because those act on the line
// remembered in festival_selected. Several tests compare the whole text, so that damage to other
// lines or to empty ones is noticed.
class FestivalPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelSession> p;
    // Set anew by init, since each session has its own region; it is not to be used once cleanup
    // has ended the session.
    window_struct* region = nullptr;

    FestivalPage* page() const { return Form3->ts_festivel; }

    QString list() const { return fixed_text(region->festival_list); }

    void setList(const QString& text) {
        // Fails if the text does not fit the field, so a test cannot go on unnoticed with a
        // shortened list.
        QVERIFY(set_fixed_text(region->festival_list, text));
        p->reselectRegion();
    }

    QStringList rowTexts(int row) const {
        QStringList texts;
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = page()->lv_festival->item(row, column);
            // Keeps a cell without an item apart from one whose text is empty, which is a
            // legitimate greeting.
            texts << (item ? item->text() : QStringLiteral("<none>"));
        }
        return texts;
    }

    void selectRow(int row) { page()->lv_festival->selectRow(row); }

    // Whether the region's box shows any pixel of `colour`.
    bool boxShows(QRgb colour) const { return pixelsOf(region->box->picture(), colour) > 0; }

private Q_SLOTS:
    void init() {
        p = std::make_unique<PanelSession>();
        region = p->addRegion(kind_festival);
        QVERIFY(region);
        region->width = 128;
        region->height = 32;
        // The record's size and the box's are set separately, and both must agree to give the
        // greeting a known area to be drawn in.
        region->box->setGeometry(0, 0, 128, 32);
    }
    void cleanup() { p.reset(); }

    // Festival regions come from project files: the tool button that would add one stays
    // hidden.
    void theFestivalToolButtonStaysHidden() {
        QTest::qWait(10);
        // A child is never visible while its window is hidden, so the window and a neighbouring
        // button are checked first; otherwise the last check would pass for the wrong reason.
        QVERIFY(Form1->isVisible());
        QVERIFY(Form1->btn_timer->isVisible());
        QVERIFY(!Form1->btn_festival->isVisible());
    }

    // A date is month * 256 + day, in hexadecimal or decimal: 0x0C19 is 12 and 25, and 1032 = 4 *
    // 256 + 8 is 4 and 8. The empty line gets no row, so five lines make four rows, and a missing
    // greeting shows as empty text.
    void rowsShowTheListsLines() {
        setList(
            QStringLiteral("0|?|0x0308|?|妇女节\r\n\r\n1|?|0x0C19\r\n7|?|abc|?|x\r\n1|?|1032|?|"));
        QCOMPARE(page()->lv_festival->rowCount(), 4);
        QCOMPARE(rowTexts(0), (QStringList{QStringLiteral("公历"), QStringLiteral(" 3 - 8 "),
                                           QStringLiteral("妇女节")}));
        QCOMPARE(rowTexts(1),
                 (QStringList{QStringLiteral("农历"), QStringLiteral(" 12 - 25 "), QString()}));
        // A calendar and a date no item stands for show as they are written.
        QCOMPARE(rowTexts(2),
                 (QStringList{QStringLiteral("7"), QStringLiteral("abc"), QStringLiteral("x")}));
        QCOMPARE(rowTexts(3),
                 (QStringList{QStringLiteral("农历"), QStringLiteral(" 4 - 8 "), QString()}));
        // A load leaves no row selected, and with none there is no line for the edit controls to
        // act on.
        QVERIFY(page()->lv_festival->selectionModel()->selectedRows().isEmpty());
        QVERIFY(!page()->grp_festival->isEnabled());
        QVERIFY(!page()->edt_fest_text->isEnabled());
    }

    void addingFestivals() {
        page()->btn_new_festival->click();
        QCOMPARE(list(), QStringLiteral("1|?|0x0101|?|新建节日\r\n"));
        QCOMPARE(rowTexts(0), (QStringList{QStringLiteral("农历"), QStringLiteral(" 1 - 1 "),
                                           QStringLiteral("新建节日")}));
        // The preset items carry their Tag; the last item adds all fifteen.
        const QList<QAction*> groups = page()->pm_festival->actions();
        QCOMPARE(groups.size(), 3);
        QAction* valentine = groups[1]->menu()->actions().at(1);
        QCOMPARE(valentine->text(), QStringLiteral("2月14日 ( 情人节 )& "));
        valentine->trigger();
        groups[2]->trigger();
        // One new festival, the single preset and the fifteen of the last item make 17: a preset
        // already in the list is added again, not skipped.
        QCOMPARE(page()->lv_festival->rowCount(), 17);
        QCOMPARE(rowTexts(1).last(), QStringLiteral("情人节"));
        QCOMPARE(rowTexts(16).last(), QStringLiteral("圣诞节"));
        QVERIFY(p->s.messages.isEmpty());

        // Near the limit nothing more is added.
        const QString full = QString(2018, QLatin1Char('x')) + QStringLiteral("\r\n");
        setList(full);
        page()->N5Click(0);
        QCOMPARE(list(), full);
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("节日过多")});
    }

    // The row's own line is the one deleted and edited, whatever empty lines come before.
    void deleteAndEditActOnTheRowsLine() {
        setList(QStringLiteral("\r\n1|?|0x0101|?|春节\r\n\r\n0|?|0x0308|?|妇女节\r\n"));
        QCOMPARE(page()->lv_festival->rowCount(), 2);
        selectRow(1);
        QVERIFY(page()->grp_festival->isEnabled());
        QCOMPARE(page()->cbb_date_type->currentIndex(), 0);
        QCOMPARE(page()->cbb_fest_month->currentIndex(), 2);
        QCOMPARE(page()->cbb_fest_day->currentIndex(), 7);
        QCOMPARE(page()->edt_fest_text->text(), QStringLiteral("妇女节"));
        QCOMPARE(region->festival_selected, 3);

        chooseItem(page()->cbb_fest_month, 3);
        // Changing the date rewrites the line with a decimal number, 4 * 256 + 8 = 1032, and a
        // closing separator. The other lines, empty ones included, keep their exact text.
        QCOMPARE(list(), QStringLiteral("\r\n1|?|0x0101|?|春节\r\n\r\n0|?|1032|?|妇女节|?|\r\n"));
        QCOMPARE(rowTexts(1)[1], QStringLiteral(" 4 - 8 "));
        chooseItem(page()->cbb_fest_day, 0);
        chooseItem(page()->cbb_date_type, 1);
        QCOMPARE(rowTexts(1), (QStringList{QStringLiteral("农历"), QStringLiteral(" 4 - 1 "),
                                           QStringLiteral("妇女节")}));
        page()->edt_fest_text->selectAll();
        typeText(page()->edt_fest_text, QStringLiteral("春分"));
        // Day item 0 is day 1, so the date is now 4 * 256 + 1 = 1025.
        QCOMPARE(list(), QStringLiteral("\r\n1|?|0x0101|?|春节\r\n\r\n1|?|1025|?|春分|?|\r\n"));
        QCOMPARE(rowTexts(1)[2], QStringLiteral("春分"));

        selectRow(0);
        QCOMPARE(region->festival_selected, 1);
        page()->btn_del_festival->click();
        // The line goes together with its CR LF, while the empty lines around it remain. The
        // festival left over moves up to row 0.
        QCOMPARE(list(), QStringLiteral("\r\n\r\n1|?|1025|?|春分|?|\r\n"));
        QCOMPARE(page()->lv_festival->rowCount(), 1);
        QVERIFY(!page()->grp_festival->isEnabled());

        // Clearing wants a selected row.
        page()->btn_fest_clear->click();
        QCOMPARE(page()->lv_festival->rowCount(), 1);
        selectRow(0);
        page()->btn_fest_clear->click();
        QCOMPARE(list(), QString());
        QCOMPARE(page()->lv_festival->rowCount(), 0);
        QVERIFY(p->s.messages.isEmpty());
    }

    void greetingsTheListCannotHoldAreRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("separator")
            << QStringLiteral("新年|?|快乐") << QStringLiteral("显示内容不能包含 \"|?|\"");
        // Followed by the line's own separator this would read "快乐|?|?|", and the greeting would
        // be split one separator too early, so the half is refused as well.
        QTest::newRow("ends in half a separator")
            << QStringLiteral("快乐|?") << QStringLiteral("显示内容不能包含 \"|?|\"");
        QTest::newRow("65 characters")
            << QString(65, QLatin1Char('x')) << QStringLiteral("显示内容不能超过64个字符");
    }

    void greetingsTheListCannotHoldAreRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const QString kept = QStringLiteral("1|?|0x0101|?|春节\r\n");
        setList(kept);
        selectRow(0);
        // Pasted in one go, as typing would stop at the first refused character.
        page()->edt_fest_text->setText(typed);
        // setText does not emit textEdited, which reports only the user's own edits, so the signal
        // is sent by hand to reach the handler.
        Q_EMIT page()->edt_fest_text->textEdited(typed);
        QCOMPARE(list(), kept);
        // The box goes back to the stored greeting, so page and list do not drift apart.
        QCOMPARE(page()->edt_fest_text->text(), QStringLiteral("春节"));
        QCOMPARE(p->s.messages, QStringList{message});
    }

    void anEditPastTheCapacityIsRefused() {
        // 2062 characters: the field is full, and rewriting the line adds a separator.
        const QString full =
            QStringLiteral("1|?|0x0101|?|") + QString(2047, QLatin1Char('a')) + "\r\n";
        setList(full);
        selectRow(0);
        chooseItem(page()->cbb_fest_month, 4);
        QCOMPARE(list(), full);
        // The month list has to return to the stored month, or it would show a change the list
        // never took.
        QCOMPARE(page()->cbb_fest_month->currentIndex(), 0);
        QCOMPARE(p->s.messages, QStringList{QStringLiteral("节日过多")});
    }

    // Both festivals are in the list but only the selected one is drawn. Colour index 1 is green,
    // so green pixels mean the greeting was drawn and the absence of red means the new colour
    // replaced the old.
    void theCanvasShowsTheSelectedGreeting() {
        setList(QStringLiteral("1|?|0x0101|?|春节\r\n0|?|0x0101|?|元旦\r\n"));
        selectRow(1);
        chooseItem(page()->cbb_fest_font_color, 1);
        QCOMPARE(region->festival_color, 1);
        QVERIFY(boxShows(qRgb(0, 255, 0)));
        QVERIFY(!boxShows(qRgb(255, 0, 0)));
        page()->ud_fest_font_size->setValue(20);
        QCOMPARE(region->festival_font_size, 20);
        const int tahoma = page()->cbb_fest_font_name->findText(QStringLiteral("Tahoma"));
        // findText gives -1 where the font is not installed, and the font check is then left out.
        if (tahoma >= 0) {
            chooseItem(page()->cbb_fest_font_name, tahoma);
            QCOMPARE(fixed_text(region->festival_font_name), QStringLiteral("Tahoma"));
        }
        // An emptied greeting leaves a blank box but keeps the festival.
        page()->edt_fest_text->clear();
        Q_EMIT page()->edt_fest_text->textEdited(QString());
        QVERIFY(!boxShows(qRgb(0, 255, 0)));
        // The empty greeting still has its separators on both sides. Only the greeting was edited,
        // so the date keeps its hexadecimal form.
        QCOMPARE(list(), QStringLiteral("1|?|0x0101|?|春节\r\n0|?|0x0101|?||?|\r\n"));

        // A load shows the region's settings and touches nothing.
        const QByteArray before = recordBytes(*region);
        p->reselectRegion();
        QCOMPARE(recordBytes(*region), before);
        QCOMPARE(page()->ud_fest_font_size->value(), 20);
        QCOMPARE(page()->cbb_fest_font_color->currentIndex(), 1);
    }

    void handlersWriteNothingWhileLoading() {
        setList(QStringLiteral("1|?|0x0101|?|春节\r\n"));
        selectRow(0);
        // Taken after the row is selected, because selecting stores the line number in the region
        // and would itself change the bytes.
        const QByteArray before = recordBytes(*region);
        // With the loading mark set, the buttons, the list and the spin box must all leave the
        // region alone, although a row is selected and they would otherwise act on it.
        Form3->FLoading = 85;
        page()->btn_new_festival->click();
        page()->btn_del_festival->click();
        page()->btn_fest_clear->click();
        chooseItem(page()->cbb_fest_month, 5);
        page()->ud_fest_font_size->setValue(30);
        Form3->FLoading = 0;
        QCOMPARE(recordBytes(*region), before);
    }
};

QTEST_MAIN(FestivalPageTest)
#include "tst_festival_page.moc"
