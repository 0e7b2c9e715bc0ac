#include "cluster/ui/tform8.h"

#include "mainwindow/tform1.h"
#include "platform/program_folder.h"

#include <QFileInfo>
#include <QToolButton>

TForm8* Form8 = nullptr;

QString terminal_database_path() {
    return program_folder::file(QStringLiteral("data/dtu.mdb"));
}

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("终端列表"));
    FormCreate();
}

void TForm8::FormCreate() {
    if (Form1)
        Form1->btn_3gprs->setEnabled(QFileInfo(terminal_database_path()).isFile());
}
