#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// The about box: the application's title and the program's version "a.b.c.d".
class TForm11 : public QDialog {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    QLabel* lbl_about;
    QLabel* lbl_ver;

    void FormCreate();
};

// The program's version as four dot-separated numbers, from the build.
QString get_file_version_text();

extern TForm11* Form11;
