// The controls whose width is set by the program hold their texts whole in every language,
// whichever language their window was first shown in; and the project's own words follow
// the language chosen.

#include "app/support/app_session.h"

#include "link/dialogs/tform10.h"
#include "link/dialogs/tform13.h"
#include "link/dialogs/tform14.h"
#include "mainwindow/tform2.h"
#include "model/records.h"
#include "platform/ini_file.h"
#include "regions/panel/image_text_page.h"
#include "regions/panel/position_panel.h"
#include "regions/panel/program_border_editor.h"
#include "regions/panel/program_page.h"
#include "regions/panel/region_border_editor.h"
#include "regions/panel/screen_page.h"
#include "regions/panel/subtitle_page.h"
#include "regions/panel/tform3.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

enum Language { english = 0, chinese = 1 };

// A main window as wide as a common screen, where the image/text grid shows its columns at
// their design widths in Chinese.
constexpr int main_window_width = 1600;

void install_shipped_languages(const AppSession& s) {
    const QDir shipped(qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang"));
    for (const QString& name : shipped.entryList(QDir::Files))
        s.folder.write(QStringLiteral("lang/") + name, IniFile(shipped.filePath(name)).toBytes());
}

void choose(int language) {
    Form1->languageItems()[language]->trigger();
    QTest::qWait(20);
}

// Every text that does not fit, as "where: text (needs n, has m)".
class Cuts {
public:
    void check(const QString& where, const QString& text, int needs, int has) {
        if (needs > has)
            found << QStringLiteral("%1: \"%2\" needs %3, has %4")
                         .arg(where, text)
                         .arg(needs)
                         .arg(has);
    }

    // Each heading within the width of its column, with the header's margin on either side,
    // in bold as the header draws it over a selected row.
    void headings(const QString& where, const QHeaderView& header) {
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        QFont bold = header.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int c = 0; c < header.count(); ++c) {
            const QString text =
                header.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            check(where, text, metrics.horizontalAdvance(text) + 2 * margin, header.sectionSize(c));
        }
    }

    // Each item within the field the closed list shows it in.
    void items(const QString& where, const QComboBox& list) {
        QStyleOptionComboBox option;
        option.initFrom(&list);
        option.editable = list.isEditable();
        const int field =
            list.style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
                .width();
        for (int i = 0; i < list.count(); ++i)
            check(where, list.itemText(i), list.fontMetrics().horizontalAdvance(list.itemText(i)),
                  field);
    }

    // The text within the edit, less its inner margin on either side.
    void edit(const QString& where, const QLineEdit& box) {
        check(where, box.text(), box.fontMetrics().horizontalAdvance(box.text()),
              box.contentsRect().width() - 4);
    }

    // Each text of a column of a grid within the column, less the cell's margins.
    void cells(const QString& where, const QTableWidget& table, int column) {
        const int margin =
            table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
        for (int row = 0; row < table.rowCount(); ++row) {
            const QString text = table.item(row, column)->text();
            check(where, text, table.fontMetrics().horizontalAdvance(text),
                  table.columnWidth(column) - 2 * margin - 1);
        }
    }

    void button(const QString& where, const QAbstractButton& button) {
        check(where, button.text(), button.fontMetrics().horizontalAdvance(button.text()),
              button.contentsRect().width());
    }

    QStringList found;
};

// The panel's controls with a width of their own, for a new region of every kind (the name
// box then shows the name the language gives it) and for the program.
void check_panel(Cuts& cuts) {
    for (int kind = 0; kind < region_kind_count; ++kind)
        Form1->AddRegion(kind);
    QTreeWidgetItem* program = Form2->screenNode()->child(0);
    QSet<QWidget*> pages;
    for (int i = 0; i < program->childCount(); ++i) {
        Form2->selectNode(program->child(i));
        Form2->tv1Change();
        QTest::qWait(20);
        cuts.edit(QStringLiteral("name box"), *Form3->spnl_windows->edt_win_name);
        pages.insert(Form3->pgc1->currentWidget());
        if (Form3->pgc1->currentWidget() == Form3->ts_img_txt) {
            cuts.headings(QStringLiteral("image/text grid"),
                          *Form3->ts_img_txt->strg1->horizontalHeader());
            cuts.items(QStringLiteral("image/text effect"), *Form3->ts_img_txt->cbb_tj);
        } else if (Form3->pgc1->currentWidget() == Form3->ts_single) {
            cuts.items(QStringLiteral("subtitle effect"), *Form3->ts_single->cbb_tj_single);
        }
    }
    QVERIFY(pages.contains(Form3->ts_img_txt) && pages.contains(Form3->ts_single));
    QVERIFY(Form3->pnl_win_frame->isVisible());
    cuts.items(QStringLiteral("region border movement"),
               *Form3->pnl_win_frame->cbb_win_frame_action);
    cuts.items(QStringLiteral("region border speed"), *Form3->pnl_win_frame->cbb_win_frame_speed);
    Form2->selectNode(Form2->screenNode());
    Form2->tv1Change();
    QTest::qWait(20);
    cuts.cells(QStringLiteral("screen grid"), *Form3->ts_display->strgd_screen, 0);
    Form2->selectNode(program);
    Form2->tv1Change();
    QTest::qWait(20);
    cuts.edit(QStringLiteral("program name box"), *Form3->spnl_windows->edt_win_name);
    cuts.items(QStringLiteral("program border movement"), *Form3->ts_prg->prg_frame->cbb_action);
    cuts.items(QStringLiteral("program border speed"), *Form3->ts_prg->prg_frame->cbb_frame_speed);
}

void check_dialogs(Cuts& cuts) {
    Form13->show();
    Form14->show();
    QTest::qWait(20);
    cuts.button(QStringLiteral("USB folder button"), *Form13->btn_folder);
    cuts.headings(QStringLiteral("search list"), *Form14->lv1->header());
    Form13->hide();
    Form14->hide();
}

} // namespace

class LanguageWidthsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Shown first in one language, then switched: widths measured once would keep the
    // first language's.
    void controlsHoldTheirTextsAfterTheSwitch_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        QTest::newRow("Chinese, then English") << int(chinese) << int(english);
        QTest::newRow("English, then Chinese") << int(english) << int(chinese);
        QTest::newRow("English from the start") << int(english) << int(english);
    }

    void controlsHoldTheirTextsAfterTheSwitch() {
        QFETCH(int, first);
        QFETCH(int, then);
        AppSession s;
        install_shipped_languages(s);
        s.start();
        Form1->resize(1600, 900);
        choose(first);
        Form1->sbtn_programClick();
        Cuts before;
        check_panel(before);
        check_dialogs(before);
        // The program page hidden behind a region's while the language changes.
        Form2->selectNode(Form2->screenNode()->child(0)->child(0));
        Form2->tv1Change();
        choose(then);
        Cuts after;
        check_panel(after);
        check_dialogs(after);
        QVERIFY2(after.found.isEmpty(), qPrintable(after.found.join(QLatin1Char('\n'))));
    }

    // At a width where the image/text grid shows every column in Chinese, it shows every
    // column in English too: each heading's section lies inside the grid's view.  The program
    // page's border colour caption is in the language chosen.
    void everyGridColumnAndTheBorderColourCaptionShowInEitherLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("colourCaption");
        QTest::newRow("English") << int(english) << QStringLiteral("Color");
        QTest::newRow("Chinese") << int(chinese) << QStringLiteral("颜色");
    }

    void everyGridColumnAndTheBorderColourCaptionShowInEitherLanguage() {
        QFETCH(int, language);
        QFETCH(QString, colourCaption);
        AppSession s;
        install_shipped_languages(s);
        s.start();
        Form1->setWindowState(Qt::WindowNoState);
        Form1->resize(main_window_width, 900);
        choose(1 - language);
        choose(language);
        Form1->sbtn_programClick();
        QTreeWidgetItem* program = Form2->screenNode()->child(0);
        Form2->selectNode(program);
        Form2->tv1Change();
        QCOMPARE(Form3->ts_prg->prg_frame->lbl_frame_color->text(), colourCaption);

        Form1->AddRegion(kind_image_text);
        Form2->selectNode(program->child(0));
        Form2->tv1Change();
        QTest::qWait(20);
        const QHeaderView& header = *Form3->ts_img_txt->strg1->horizontalHeader();
        QVERIFY(header.isVisible());
        const int view = header.viewport()->width();
        QStringList outOfView;
        for (int c = 0; c < header.count(); ++c) {
            const int left = header.sectionViewportPosition(c);
            if (left < 0 || left + header.sectionSize(c) > view)
                outOfView << QStringLiteral("%1: %2..%3 of %4")
                                 .arg(header.model()->headerData(c, Qt::Horizontal).toString())
                                 .arg(left)
                                 .arg(left + header.sectionSize(c))
                                 .arg(view);
        }
        QVERIFY2(outOfView.isEmpty(), qPrintable(outOfView.join(QLatin1Char('\n'))));
    }

    // The project's own words, which no window caption of the language file covered: the USB
    // dialog's folder button and the network modes of the screen grid and screen parameters.
    void projectsOwnWordsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("netMode");
        QTest::addColumn<QString>("folderButton");
        QTest::addColumn<QString>("screenRow");
        QTest::addColumn<QString>("modeItem");
        QTest::newRow("English, fixed")
            << int(english) << int(net_fixed) << QStringLiteral("Select folder")
            << QStringLiteral("Network , Fixed IP mode , 192.168.1.229")
            << QStringLiteral("Fixed IP mode");
        QTest::newRow("English, direct")
            << int(english) << int(net_direct) << QStringLiteral("Select folder")
            << QStringLiteral("Network , Direct connection") << QStringLiteral("Direct connection");
        QTest::newRow("Chinese, fixed")
            << int(chinese) << int(net_fixed) << QStringLiteral("选择文件夹")
            << QStringLiteral("网络 , 固定IP模式 , 192.168.1.229") << QStringLiteral("固定IP模式");
        QTest::newRow("Chinese, direct")
            << int(chinese) << int(net_direct) << QStringLiteral("选择文件夹")
            << QStringLiteral("网络 , 单机直连") << QStringLiteral("单机直连");
    }

    void projectsOwnWordsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(int, netMode);
        QFETCH(QString, folderButton);
        QFETCH(QString, screenRow);
        QFETCH(QString, modeItem);
        AppSession s;
        install_shipped_languages(s);
        s.start();
        control_card_struct& card = s.playList()->card;
        card.comm_mode = comm_network;
        card.net_mode = netMode;
        card.controller_ip = QStringLiteral("192.168.1.229");
        // Both dialogs made before the choice, in the other language.
        Form10->ensureBuilt();
        Form13->ensureBuilt();
        choose(1 - language);
        choose(language);
        QCOMPARE(Form13->btn_folder->text(), folderButton);
        Form2->selectNode(Form2->screenNode());
        Form2->tv1Change();
        QCOMPARE(Form3->ts_display->strgd_screen->item(ScreenPage::row_link, 1)->text(), screenRow);
        QCOMPARE(Form10->rg_net_mode_items->button(netMode)->text(), modeItem);
    }
};

QTEST_MAIN(LanguageWidthsTest)
#include "tst_language_widths.moc"
