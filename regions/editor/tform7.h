#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QTextEdit;

// The rich-text editor of image/text documents.  For now a plain editor on the document:
// its text with the formats it was loaded with, saved back to the file it came from.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    // Empties the editor for a new document.
    void btn_newClick();
    // Loads a document file (".rvt", ".rtf" or ".txt") into the editor; false when it
    // cannot be read, the editor then being empty.
    bool LoadDocument(const QString& path);
    // Writes the editor's document to the file named in `edt1`; a failure is reported.
    bool SaveDocument();
    // Lines wrap where the region's content area ends.
    void SetDocumentWidth(int regionWidth);
    // The file the editor saves to, shown in its path field.
    void SetFileName(const QString& path);
    // Shows the editor modally and returns its result.
    int ShowModal();

    // Tests answer in place of the user: the function runs instead of the modal loop.
    static void setModalRunner(std::function<int(TForm7&)> runner);

    QTextEdit* rve1;
    QLineEdit* edt1;
};

extern TForm7* Form7;
