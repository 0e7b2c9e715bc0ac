/*
 * Runs the application's open, save and folder dialogs and returns the chosen path, or an empty
 * string when the user cancels. Each function sets up a QFileDialog for its purpose, puts a proxy
 * over its file model so that dates follow the interface's locale, and hands it to chosenPath(),
 * which runs it and carries the name filter in and out. Callers that save without the dialog's
 * overwrite question can ask it themselves through confirmReplace().
 */
#include "widgets/file_dialog.h"

#include "widgets/message_box.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// The column of a file system model that holds the modification date.
constexpr int date_column = 3;

// Changes only the text shown in the date column; other columns and roles pass through, so sorting
// and file details are unaffected.
class InterfaceDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == date_column && role == Qt::DisplayRole) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                // The index belongs to the proxy, and the file model accepts only its own, hence
                // the mapping. An invalid date falls through to the model's own text.
                const QDateTime modified = files->lastModified(mapToSource(index));
                if (modified.isValid())
                    return QLocale().toString(modified, QLocale::ShortFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

QString chosenPath(QFileDialog& dialog, QString* selectedFilter) {
    // A null or empty filter leaves the dialog on its default one.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // On cancel the caller's filter variable is left as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    // The file modes set in this file allow a single choice, so the first is the only one.
    return dialog.selectedFiles().constFirst();
}

QString fileToWrite(QWidget* parent, const QString& caption, const QString& folder,
                    const QString& filter, QString* selectedFilter, QFileDialog::Options options) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added to the options already set, so the dialog's defaults survive.
    dialog.setOptions(dialog.options() | options);
    file_dialog::dateInInterfaceLocale(dialog);
    return chosenPath(dialog, selectedFilter);
}

} // namespace

namespace file_dialog {

void dateInInterfaceLocale(QFileDialog& dialog) {
    // The dialog doesn't take ownership of a proxy model; making it the parent is what frees the
    // proxy along with it.
    dialog.setProxyModel(new InterfaceDates(&dialog));
}

QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QString* selectedFilter) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dateInInterfaceLocale(dialog);
    return chosenPath(dialog, selectedFilter);
}

QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QString* selectedFilter) {
    return fileToWrite(parent, caption, folder, filter, selectedFilter, {});
}

QString saveFileNameUnconfirmed(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter, QString* selectedFilter) {
    return fileToWrite(parent, caption, folder, filter, selectedFilter,
                       QFileDialog::DontConfirmOverwrite);
}

bool confirmReplace(QWidget* parent, const QString& caption, const QString& path) {
    // The text and its context are those of Qt's own overwrite question, so Qt's translation is
    // found. Changing a character here would lose it.
    const QString question = QCoreApplication::translate(
        "QFileDialog", "%1 already exists.\nDo you want to replace it?");
    // Only the file's name is shown: for "/a/b/x.led" the question names "x.led".
    return message_box::confirmYesNo(parent, caption, question.arg(QFileInfo(path).fileName()));
}

QString existingFolder(QWidget* parent, const QString& caption) {
    QFileDialog dialog(parent, caption);
    dialog.setFileMode(QFileDialog::Directory);
    // Takes effect only in Directory mode, set just above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dateInInterfaceLocale(dialog);
    return chosenPath(dialog, nullptr);
}

} // namespace file_dialog
