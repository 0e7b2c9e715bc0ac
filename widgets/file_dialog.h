#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// Qt's own file dialogs, with their file dates in the interface's locale: Qt dates them in
// the system's locale, which stays English under a Chinese interface.
namespace file_dialog {

// An existing file; empty when the user cancels.  `selectedFilter` names the filter to
// start with and receives the one chosen.
QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QString* selectedFilter = nullptr);
// A file to write, the user asked before an existing one is written over; empty when the
// user cancels.
QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                     const QString& filter, QString* selectedFilter = nullptr);
// A file to write whose name the caller still completes (an extension added): nobody is
// asked here about an existing file, which may not be the one written; the caller asks
// with confirmReplace about the file it writes.  Empty when the user cancels.
QString saveFileNameUnconfirmed(QWidget* parent, const QString& caption, const QString& folder,
                                const QString& filter, QString* selectedFilter = nullptr);
// Asks, in the words of the save dialog, whether the existing file at `path` is to be
// written over; true for Yes.
bool confirmReplace(QWidget* parent, const QString& caption, const QString& path);
// An existing folder; empty when the user cancels.
QString existingFolder(QWidget* parent, const QString& caption);

// Dates the files of a dialog set up by hand in the interface's locale.
void dateInInterfaceLocale(QFileDialog& dialog);

} // namespace file_dialog
