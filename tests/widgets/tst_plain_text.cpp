// Text that comes from outside (a file, a server, a controller) is shown as it is: markup
// in a name or an answer is never drawn.

#include "app/support/app_session.h"

#include "cluster/ui/tform20.h"
#include "cluster/ui/tform8.h"
#include "link/dialogs/tform10.h"
#include "link/dialogs/tform12.h"
#include "link/dialogs/tform13.h"
#include "link/dialogs/tform14.h"
#include "link/dialogs/tform15.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform18.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tscroll_box_ex.h"
#include "model/fixed_text.h"
#include "regions/editor/tform7.h"
#include "regions/editor/tnew_table.h"
#include "regions/panel/region_page.h"
#include "regions/panel/tform3.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

namespace {

const QString markup = QStringLiteral("<h1 style='color:red'>大字</h1><a href='http://x'>链接</a>");

// What Qt draws for a tool tip: one that looks like rich text is drawn as such.
QString shown_tool_tip(const QString& tip) {
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

} // namespace

class PlainTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever a label is given (a caption from a language file, a name from a project, a
    // server's or a controller's answer), it shows it as it is.
    void everyLabelOfEveryWindowIsPlain() {
        AppSession s;
        s.start();
        for (auto* window : std::initializer_list<BuiltOnFirstUse<QDialog>*>{
                 Form7, Form8, Form10, Form12, Form13, Form14, Form15, Form16, Form18, NewTable})
            window->ensureBuilt();
        Form20->ensureBuilt();
        for (RegionPage* page : Form3->findChildren<RegionPage*>())
            page->ensureBuilt();
        QStringList guessing;
        for (QWidget* widget : QApplication::allWidgets()) {
            const auto* label = qobject_cast<QLabel*>(widget);
            if (label && label->textFormat() != Qt::PlainText)
                guessing << label->window()->objectName() + QStringLiteral(": ") + label->text();
        }
        QVERIFY2(guessing.isEmpty(), qPrintable(guessing.join(QLatin1Char('\n'))));
    }

    void messageBoxesShowTheirTextAsItIs() {
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            format = box->textFormat();
            box->accept();
        });
        message_box::inform(nullptr, markup);
        QCOMPARE(shown, markup);
        QCOMPARE(format, Qt::PlainText);
    }

    void regionNamesInToolTipsAreShownAsTheyAre() {
        AppSession s;
        s.start();
        Form2->selectNode(Form2->screenNode());
        Form1->sbtn_programClick();
        Form1->AddRegion(kind_time);
        window_struct* region = s.playList()->current_program->current_window;
        QVERIFY(set_fixed_text(region->name, QStringLiteral("<b>a & b</b>")));
        Form4->RebindRegionBoxes(false);
        QCOMPARE(shown_tool_tip(region->box->toolTip()), QStringLiteral("<b>a & b</b>"));
    }
};

QTEST_MAIN(PlainTextTest)
#include "tst_plain_text.moc"
