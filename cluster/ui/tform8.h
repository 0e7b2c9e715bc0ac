#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
struct PackedProgram;

// The cluster terminal list; its terminals and submissions come with cluster management.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    // Enables the main window's cluster button only when the terminal database exists.
    void FormCreate();
    void listPackedPrograms(const QList<PackedProgram>& programs);

    // The packed programs, listed by the main window before each showing.
    QListWidget* chklst_prg;
};

// The terminal database beside the program.
QString terminal_database_path();

extern TForm8* Form8;
