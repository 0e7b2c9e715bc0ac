#include "cluster/ui/tform8.h"

#include "link/dialogs/packed_program_list.h"
#include "mainwindow/tform1.h"
#include "platform/program_folder.h"

#include <QFileInfo>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

TForm8* Form8 = nullptr;

QString terminal_database_path() {
    return program_folder::file(QStringLiteral("data/dtu.mdb"));
}

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("终端列表"));
    chklst_prg = packed_program_list::create(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chklst_prg);
    FormCreate();
}

void TForm8::FormCreate() {
    if (Form1)
        Form1->setClusterCommandEnabled(QFileInfo(terminal_database_path()).isFile());
}

void TForm8::listPackedPrograms(const QList<PackedProgram>& programs) {
    packed_program_list::fill(*chklst_prg, programs);
}
