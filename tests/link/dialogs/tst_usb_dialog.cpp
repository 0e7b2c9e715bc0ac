// The USB export: the volume list, what the check boxes show, the update set it writes into
// a folder (every file byte for byte) and what stops a save before anything is written.

#include "app/support/app_session.h"

#include "link/dialogs/tform13.h"
#include "link/protocol/update_set.h"
#include "link/support/byte_list.h"
#include "link/support/sample_files.h"
#include "platform/removable_volume_list.h"
#include "regions/panel/panel_controls.h"
#include "support/date_time_typing.h"
#include "widgets/plain_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// The scan file whose display name is "户外P10" (GBK BB A7 CD E2 50 31 30), four bytes longer
// than its data.
QByteArray scanFile() {
    // The name has to decode to the card's scan_name set in init, because that is how the export
    // finds the file.
    return scan_file_sample(byte_list({0xBB, 0xA7, 0xCD, 0xE2, 'P', '1', '0'}), 1540);
}

} // namespace

// Each test starts from the same card, three packed programs, one volume and a fixed clock, all
// set up in init inside the session's own folder.
class UsbDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppSession> s;
    // The form is given a bare pointer to this list, so it has to stay alive for as long as the
    // form may refresh from it.
    std::unique_ptr<FixedRemovableVolumeList> volumes;

    control_card_struct& card() { return s->playList()->card; }
    // The export puts its files in a led folder below the chosen volume; set gives the path there
    // and setFile the contents.
    QString set(const QString& name) const { return s->folder.file("usb/led/" + name); }
    QByteArray setFile(const QString& name) const { return s->folder.read("usb/led/" + name); }

    // Gives a test a known start, whatever the boxes showed before. chk_clear is not among them
    // and keeps its state.
    void untickAll() {
        for (QCheckBox* box :
             {Form13->chk_prg, Form13->chk_attr, Form13->chk_scan, Form13->chk_time,
              Form13->chk_set_bri, Form13->chk_soft, Form13->chk_update_firmware})
            box->setChecked(false);
    }

private Q_SLOTS:
    // Card, volumes, clock and programs are all prepared before show(), because showing is what
    // loads them into the controls.
    void init() {
        s = std::make_unique<AppSession>();
        s->start();
        QDir().mkpath(s->folder.file("usb"));
        volumes = std::make_unique<FixedRemovableVolumeList>(QList<removable_volume>{
            {s->folder.file("usb"), QStringLiteral("KEY"), QStringLiteral("vfat")}});
        Form13->setVolumes(volumes.get());
        // A fixed clock makes the shown date and time, and so the time line in update.txt,
        // predictable.
        clock_source::setOverride([] { return QDateTime(QDate(2024, 5, 1), QTime(14, 30, 0)); });
        // The file name 0001.zx has nothing in common with the scan name, so the export must match
        // on the name stored inside the file.
        s->folder.write("zx/0001.zx", scanFile());
        QList<PackedProgram> programs;
        // The contents are "program 1" to "program 3", 9 bytes each, which is the size given in
        // the list. The different digit lets a test tell which program was copied.
        for (int n = 1; n <= 3; ++n) {
            const QString path = s->folder.write(QStringLiteral("tmp/prg%1/prg%1.prz").arg(n),
                                                 QByteArray("program ") + QByteArray::number(n));
            programs << PackedProgram{QStringLiteral("节目%1").arg(n), path, 9,
                                      QStringLiteral("节目%1   ( 9 B )").arg(n)};
        }
        Form13->listPackedPrograms(programs);
        card().screen_name = QStringLiteral("显示屏1");
        card().controller_model = QStringLiteral("QV-R7");
        card().width = 512;
        card().height = 32;
        card().colour_mode = 2;
        card().oe_polarity = 1;
        card().data_polarity = 0;
        card().scan_name = QStringLiteral("户外P10");
        card().brightness.slots[0] = 12;
        card().switch_enabled = 1;
        // Only the middle entry is on, so the export has to show both forms: switch0=off and
        // switch1=480,1200.
        card().switches[1] = {85, 480, 1200, 0, {}};
        Form13->show();
    }
    void cleanup() {
        Form13->hide();
        // Drops the chooser a test installed, so a later one is not handed a path from this
        // session's folder.
        panel_controls::set_file_chooser({});
        s.reset();
    }

    void showingListsTheVolumesAndTheTime() {
        QCOMPARE(Form13->cbb_usb_drv->count(), 1);
        QCOMPARE(Form13->cbb_usb_drv->currentText(), s->folder.file("usb") + "(KEY) - vfat");
        QCOMPARE(Form13->dtp_date->date(), QDate(2024, 5, 1));
        QCOMPARE(Form13->dtp_time->time(), QTime(14, 30, 0));
        // With no volumes left, refreshing must also clear the selection, hence index -1. This
        // list is local, so the form is given the lasting one again before the test ends.
        FixedRemovableVolumeList none({});
        Form13->setVolumes(&none);
        Form13->btn_refresh->click();
        QCOMPARE(Form13->cbb_usb_drv->count(), 0);
        QCOMPARE(Form13->cbb_usb_drv->currentIndex(), -1);
        Form13->setVolumes(volumes.get());
    }

    // click() toggles, so the boxes are cleared first to make each first click a tick.
    void checkBoxesShowTheirControls() {
        untickAll();
        Form13->chk_scan->click();
        // isVisibleTo asks whether the button would show along with the form, so the answer does
        // not depend on the window being on screen.
        QVERIFY(Form13->btn_setting->isVisibleTo(Form13));
        // The text is built from the card: colour_mode 2 reads 三基色, oe_polarity 1 reads 高有效 and
        // data_polarity 0 reads 负极性.
        QCOMPARE(Form13->btn_setting->toolTip(),
                 plain_tool_tip(QStringLiteral(
                     "控制器型号: QV-R7\n长:512      高:32\n颜色:三基色\nOE极性:高有效"
                     "   数据极性:负极性\n扫描参数: 户外P10")));
        Form13->chk_scan->click();
        QVERIFY(!Form13->btn_setting->isVisibleTo(Form13));
        Form13->chk_time->click();
        QVERIFY(Form13->dtp_date->isEnabled());
        QVERIFY(Form13->btn_cur->isVisibleTo(Form13));
        Form13->chk_update_firmware->click();
        QVERIFY(Form13->btn_firmware->isVisibleTo(Form13));
        Form13->chk_prg->click();
        QVERIFY(Form13->chklst_prg->isEnabled());
        // Unticking the programs box must disable chk_clear along with the list.
        Form13->chk_prg->click();
        QVERIFY(!Form13->chklst_prg->isEnabled());
        QVERIFY(!Form13->chk_clear->isEnabled());
    }

    // The clock's parts clicked into and typed over, as a user does: the update set carries
    // the typed time.
    void typedClockReachesTheSet() {
        // With the other boxes cleared, the time is the only line between ver and end.
        untickAll();
        Form13->chk_time->click();
        QVERIFY(QTest::qWaitForWindowExposed(Form13));
        const struct {
            QDateTimeEdit* field;
            QDateTimeEdit::Section part;
            const char* typed;
            QString shown;
        } table[] = {
            {Form13->dtp_date, QDateTimeEdit::YearSection, "2027", "2027-05-01"},
            {Form13->dtp_date, QDateTimeEdit::MonthSection, "12", "2027-12-01"},
            {Form13->dtp_date, QDateTimeEdit::DaySection, "25", "2027-12-25"},
            {Form13->dtp_time, QDateTimeEdit::HourSection, "09", "09:30:00"},
            {Form13->dtp_time, QDateTimeEdit::MinuteSection, "05", "09:05:00"},
            {Form13->dtp_time, QDateTimeEdit::SecondSection, "07", "09:05:07"},
        };
        // Each row starts from the previous result: 2024-05-01 becomes 2027-05-01, then
        // 2027-12-01, then 2027-12-25. The saved time is the typed one, not the overridden
        // clock's.
        for (const auto& row : table) {
            QVERIFY(clickPartAndType(row.field, row.part, QString::fromLatin1(row.typed)));
            QCOMPARE(row.field->text(), row.shown);
        }
        Form13->btn_save_usb->click();
        QCOMPARE(setFile("update.txt"),
                 QByteArray("ver=1.0\r\ntime=2027-12-25,09:05:07\r\nend\r\n"));
    }

    // A ticked programs box with no program ticked still writes a line, program=0, whereas an
    // unticked box writes none, as aTypedFolderTakesTheSet shows.
    void onlyProgramsWithNoneTicked() {
        untickAll();
        Form13->chk_prg->setChecked(true);
        for (int row = 0; row < 3; ++row)
            Form13->chklst_prg->item(row)->setCheckState(Qt::Unchecked);
        Form13->btn_save_usb->click();
        QCOMPARE(setFile("update.txt"), QByteArray("ver=1.0\r\nprogram=0,\r\nend\r\n"));
        // The folder may hold nothing but the script: no program file is copied.
        QCOMPARE(QDir(s->folder.file("usb/led")).entryList(QDir::Files), QStringList{"update.txt"});
        const QString folder = QDir::toNativeSeparators(s->folder.file("usb/led/"));
        QCOMPARE(s->messages.last(), QStringLiteral("成功保存 ( %1 )").arg(folder));
    }

    // Ticks all the export boxes at once, which also fixes the order of the lines in update.txt.
    void everythingByteForByte() {
        const QByteArray firmware = firmware_sample(33, 64);
        const QString firmwarePath = s->folder.write("fw.app", firmware);
        // Stands in for the file dialog. The lambda holds its own copy of the path, so it stays
        // valid after this function returns.
        panel_controls::set_file_chooser([firmwarePath](const QString&) { return firmwarePath; });
        for (QCheckBox* box : {Form13->chk_attr, Form13->chk_scan, Form13->chk_time,
                               Form13->chk_set_bri, Form13->chk_soft, Form13->chk_update_firmware})
            box->setChecked(true);
        Form13->chk_prg->setChecked(true);
        Form13->chk_clear->setChecked(false);
        // Rows count from 0 and programs from 1, so this removes program 2: the script reads
        // program=1,3, and prg2.prz must not exist.
        Form13->chklst_prg->item(1)->setCheckState(Qt::Unchecked);
        Form13->btn_firmware->click();
        QCOMPARE(Form13->edt_firmware->text(), firmwarePath);
        // Only the time is changed; the date in the script is still the one the form took from the
        // clock.
        Form13->dtp_time->setTime(QTime(9, 5, 7));
        Form13->btn_save_usb->click();

        QCOMPARE(setFile("update.txt"),
                 QByteArray("ver=1.0\r\ntime=2024-05-01,09:05:07\r\nparameter=para.cfg\r\n"
                            "scan=scan.cfg\r\nbrightness=12\r\nswitch0=off\r\nswitch1=480,1200\r\n"
                            "switch2=off\r\nprogram=1,3,\r\nfirmware=firmware.app\r\nend\r\n"));
        // The parameter file's layout is worked out by hand in the core's tests.
        QCOMPARE(setFile("para.cfg"), update_set::parameter_file(card()));
        QCOMPARE(setFile("scan.cfg"), scanFile());
        QCOMPARE(setFile("prg1.prz"), QByteArray("program 1"));
        QCOMPARE(setFile("prg3.prz"), QByteArray("program 3"));
        QVERIFY(!QFile::exists(set("prg2.prz")));
        QCOMPARE(setFile("firmware.app"), firmware);
        // Only the end is compared, because the status text has something in front of the message.
        QVERIFY(Form13->stat_panel0->text().endsWith(QStringLiteral("  成功保存")));
    }

    // Each row names what is spoiled and the one message expected. A spoil value other than
    // "firmware" or "model" falls through to the missing folder.
    void whatStopsASaveWritesNothing_data() {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("firmware gone") << "firmware"
                                       << "程序文件不存在!";
        QTest::newRow("firmware for another model") << "model"
                                                    << "Controller type unmatch !!!";
        QTest::newRow("no such folder") << "folder"
                                        << "选择USB设备";
    }
    void whatStopsASaveWritesNothing() {
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        const QString firmwarePath = s->folder.write("fw.app", firmware_sample(33));
        panel_controls::set_file_chooser([firmwarePath](const QString&) { return firmwarePath; });
        untickAll();
        Form13->chk_update_firmware->setChecked(true);
        // The file is chosen while it is still good and fits the QV-R7 card. The spoiling comes
        // afterwards, so it is the save that must check file and model again.
        Form13->btn_firmware->click();
        if (spoil == "firmware")
            QFile::remove(firmwarePath);
        else if (spoil == "model")
            card().controller_model = QStringLiteral("MN-4K8");
        else
            Form13->cbb_usb_drv->setEditText(s->folder.file("nowhere"));
        Form13->btn_save_usb->click();
        // Comparing the whole list also proves that choosing the file raised no message and that
        // the save stopped at its first one.
        QCOMPARE(s->messages, QStringList{message});
        // Both files must be absent: the checks have to come before the first write, or a
        // half-finished set would stay on the volume.
        QVERIFY(!QFile::exists(set("update.txt")));
        QVERIFY(!QFile::exists(set("firmware.app")));
    }

    // The typed path is in no volume entry, so the save must use the box's text and not the
    // selected item. Only "chosen" exists beforehand; the save creates led itself. With nothing
    // ticked the script is just its first and last lines.
    void aTypedFolderTakesTheSet() {
        untickAll();
        QDir().mkpath(s->folder.file("chosen"));
        Form13->cbb_usb_drv->setEditText(s->folder.file("chosen"));
        Form13->btn_save_usb->click();
        QCOMPARE(s->folder.read("chosen/led/update.txt"), QByteArray("ver=1.0\r\nend\r\n"));
    }

    void aFirmwareFileIsCheckedWhenChosen() {
        QByteArray damaged = firmware_sample();
        damaged[5] = 1;
        const QString path = s->folder.write("bad.app", damaged);
        panel_controls::set_file_chooser([path](const QString&) { return path; });
        // An earlier path is put in first, so the empty field at the end shows that a refused file
        // clears the old choice and does not leave it ready for the next save.
        Form13->edt_firmware->setText(QStringLiteral("/some/earlier.app"));
        Form13->btn_firmware->click();
        QCOMPARE(s->messages, QStringList{"File Type Error!"});
        QVERIFY(Form13->edt_firmware->text().isEmpty());
    }
};

QTEST_MAIN(UsbDialogTest)
#include "tst_usb_dialog.moc"
