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
// An existing folder; empty when the user cancels.
QString existingFolder(QWidget* parent, const QString& caption);

// Dates the files of a dialog set up by hand in the interface's locale.
void dateInInterfaceLocale(QFileDialog& dialog);

} // namespace file_dialog
