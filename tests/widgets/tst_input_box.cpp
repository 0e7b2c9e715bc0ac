// The input box of the access prompts and the prompts that use it.

#include "app/support/app_session.h"

#include "link/dialogs/tform10.h"
#include "platform/ini_file.h"
#include "widgets/input_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs `act` on the input box once it is shown modally.
void whenBoxShows(std::function<void(InputBox*)> act) {
    // The timer can only fire once an event loop runs, which is the one the modal box starts. The
    // call must therefore come before the one that opens the box, because that one doesn't return
    // until the box closes.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<InputBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        act(box);
    });
}

// Closes whatever modal window shows next (the screen parameters window) while it lives;
// a closer whose test ended without a modal window leaves nothing behind.
class ModalCloser {
public:
    // The timer belongs to the object, so destroying the closer stops a timeout still pending.
    // Make the closer just before the call that may open a window: that call blocks until the
    // window is closed, and `shown` then tells whether there was one.
    ModalCloser() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                shown = true;
                w->close();
            }
        });
        m_timer.start(0);
    }
    bool shown = false;

private:
    QTimer m_timer;
};

} // namespace

class InputBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editTakesAtMostSixteenCharacters() {
        InputBox box(QStringLiteral("Password..."), QStringLiteral("PleaseEnterThePassword"), 1,
                     QString(), nullptr);
        // Seventeen keys are typed and sixteen stay: the last "7" is dropped.
        QTest::keyClicks(box.edt_value, QStringLiteral("12345678901234567"));
        QCOMPARE(box.value(), QStringLiteral("1234567890123456"));
        QCOMPARE(box.edt_value->echoMode(), QLineEdit::Password);
        // Every typed character shows as "*", whatever the style's own mask.
        QCOMPARE(box.edt_value->displayText(), QString(16, QLatin1Char('*')));
        // With no language file given, the buttons carry their Chinese captions.
        QCOMPARE(box.btn_ok->text(), QStringLiteral("确认"));
        QCOMPARE(box.btn_cancel->text(), QStringLiteral("取消"));
        QCOMPARE(box.lbl_prompt->text(), QStringLiteral("PleaseEnterThePassword"));
        QCOMPARE(box.windowTitle(), QStringLiteral("Password..."));
    }

    void plainModeShowsTheText() {
        // The third argument picks the mode, 0 for plain text and 1 for a password; the fourth is
        // the text the box starts with.
        InputBox box(QStringLiteral("c"), QStringLiteral("p"), 0, QStringLiteral("abc"), nullptr);
        QCOMPARE(box.edt_value->echoMode(), QLineEdit::Normal);
        QCOMPARE(box.value(), QStringLiteral("abc"));
    }

    void languageFileTranslatesByTheShownTexts() {
        IniFile language;
        // The keys are the shown texts themselves. Neither the cancel button nor the window title
        // has an entry here.
        language.loadBytes("[Message]\r\nPleaseEnterThePassword=Kennwort\r\nOk=Gut\r\n");
        InputBox box(QStringLiteral("Password..."), QStringLiteral("PleaseEnterThePassword"), 1,
                     QString(), &language);
        QCOMPARE(box.lbl_prompt->text(), QStringLiteral("Kennwort"));
        QCOMPARE(box.btn_ok->text(), QStringLiteral("Gut"));
        // Once a language file is given, a button it doesn't translate falls back to English, not
        // to the Chinese caption used without a file.
        QCOMPARE(box.btn_cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(box.windowTitle(), QStringLiteral("Password..."));
    }

    void enterConfirmsAndReturnsTheTypedText() {
        QString value = QStringLiteral("old");
        whenBoxShows([](InputBox* box) {
            // Typing adds to what the field holds, so it is emptied first to leave exactly the
            // typed digits.
            box->edt_value->clear();
            QTest::keyClicks(box->edt_value, QStringLiteral("274"));
            QTest::keyClick(box->edt_value, Qt::Key_Return);
        });
        QVERIFY(input_box::ask(QStringLiteral("c"), QStringLiteral("p"), 1, value, QString()));
        QCOMPARE(value, QStringLiteral("274"));
    }

    void closingLeavesTheValueAlone() {
        QString value = QStringLiteral("old");
        whenBoxShows([](InputBox* box) {
            QTest::keyClicks(box->edt_value, QStringLiteral("x"));
            box->close();
        });
        // The box is closed with "x" already typed, yet ask() returns false and the caller's
        // variable keeps "old": only a confirmed box writes back.
        QVERIFY(!input_box::ask(QStringLiteral("c"), QStringLiteral("p"), 1, value, QString()));
        QCOMPARE(value, QStringLiteral("old"));
    }

    void screenParameterPrompt_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        // Two different codes open the window. The wrong one differs from the first by a single
        // digit and gives a message, while cancelling gives none.
        QTest::newRow("first code") << false << QStringLiteral("274") << true << QStringList();
        QTest::newRow("second code") << false << QStringLiteral("739") << true << QStringList();
        QTest::newRow("wrong code")
            << false << QStringLiteral("275") << false << QStringList{QStringLiteral("密码错误!")};
        QTest::newRow("cancelled") << true << QString() << false << QStringList();
    }

    void screenParameterPrompt() {
        QFETCH(bool, cancel);
        QFETCH(QString, code);
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        AppSession s;
        s.start();
        if (!cancel)
            s.typed = code;
        // Must exist before the click, which doesn't return while the parameters window is open.
        ModalCloser closer;
        Form1->N6Click();
        QCOMPARE(closer.shown, opens);
        QCOMPARE(s.messages, messages);
        // Holds for all four rows: the prompt is asked exactly once, whatever the answer. Each
        // entry is the caption and the prompt text joined by "|".
        QCOMPARE(s.prompts, QStringList{QStringLiteral("Password...|PleaseEnterThePassword")});
    }

    void heldLeftControlOpensWithoutAsking() {
        AppSession s;
        s.start();
        // Pressed without a release, so the key counts as held during the click. The release
        // follows the click, since releasing earlier would bring the prompt back.
        QTest::keyPress(Form1, Qt::Key_Control);
        ModalCloser closer;
        Form1->N6Click();
        QTest::keyRelease(Form1, Qt::Key_Control);
        QVERIFY(closer.shown);
        QVERIFY(s.prompts.isEmpty());
    }

    void wrongCodeTextComesFromTheLanguageFile() {
        AppSession s;
        s.folder.write(QStringLiteral("lang/language.ini"),
                       "[language]\r\ncounts=1\r\n[1]\r\nname=English\r\nfile=en.ini\r\n");
        // The file has no entries, so the message expected below is the English fallback, not the
        // Chinese text of the test above.
        s.folder.write(QStringLiteral("lang/en.ini"), "");
        s.start();
        // Picks the first language of the list written above, before the prompt is reached.
        Form1->languageItems()[0]->trigger();
        s.typed = QStringLiteral("1");
        // Reaches the code prompt through another button than the tests above, with a code that is
        // refused.
        Form1->sbtn_multifunctionClick();
        QCOMPARE(s.messages, QStringList{QStringLiteral("Password Wrong!")});
    }
};

QTEST_MAIN(InputBoxTest)
#include "tst_input_box.moc"
