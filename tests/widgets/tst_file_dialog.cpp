// The file dialogs speak the interface's language throughout: the dates of the files and
// the kind of a folder too, which Qt gives in the system's locale or leaves untranslated.

#include "platform/interface_language.h"
#include "widgets/file_dialog.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Columns count from 0 in the order of Qt's file system model: name, size, kind, date.
constexpr int kind_column = 2;
constexpr int date_column = 3;

// The row of `name` in the dialog's detail view, once the folder has been listed.
QModelIndex rowOf(const QFileDialog& dialog, const QString& name) {
    // This is the object name Qt's own dialog gives its detail view. Without such a view the
    // result is an invalid index, the same as for a name not listed yet.
    const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || !view->model())
        return QModelIndex();
    const QAbstractItemModel* model = view->model();
    const QModelIndex folder = view->rootIndex();
    // The model lists folders in the background, so the row count can grow between calls. Callers
    // therefore look the row up again on each try and keep no index.
    for (int row = 0; row < model->rowCount(folder); ++row) {
        const QModelIndex index = model->index(row, 0, folder);
        if (model->data(index).toString() == name)
            return index;
    }
    return QModelIndex();
}

QString cell(const QModelIndex& row, int column) {
    // An invalid row gives an empty string here, so a comparison that is being retried simply
    // fails and tries again.
    return row.siblingAtColumn(column).data().toString();
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every data row, failed ones included, so the locale a row applied doesn't reach
    // the next test.
    void cleanup() { interface_language::apply(QLocale(QLocale::Chinese, QLocale::China)); }

    void datesAndFolderKindsFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("folderKind");
        // Both rows describe the same moment, 20:45:10 on 13 December 2026. The short format drops
        // the seconds, and the English one turns 20:45 into 8:45 PM.
        QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China)
                                 << QStringLiteral("2026/12/13 20:45") << QStringLiteral("文件夹");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("12/13/26 8:45 PM") << QStringLiteral("Folder");
    }

    void datesAndFolderKindsFollowTheInterfaceLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, folderKind);
        interface_language::apply(locale);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("prj")));
        QFile file(folder.filePath(QStringLiteral("a.led")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Qt sets a file's time only through an open file, so this comes before close().
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(20, 45, 10)),
                                 QFileDevice::FileModificationTime));
        file.close();

        QFileDialog dialog(nullptr, QString(), folder.path());
        dialog.setViewMode(QFileDialog::Detail);
        // Installed before the dialog shows, so the cells read below come through the date proxy.
        file_dialog::dateInInterfaceLocale(dialog);
        dialog.show();
        // Waits for the listing first. The cells are then retried on their own, since a row can
        // appear before its details are filled in.
        QTRY_VERIFY(rowOf(dialog, QStringLiteral("a.led")).isValid());
        QTRY_COMPARE(cell(rowOf(dialog, QStringLiteral("a.led")), date_column), date);
        QTRY_COMPARE(cell(rowOf(dialog, QStringLiteral("prj")), kind_column), folderKind);
    }
};

QTEST_MAIN(FileDialogTest)
#include "tst_file_dialog.moc"
