#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder that the code under test sees as the folder of the program,
// for the lifetime of the object.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString path() const;
    QString file(const QString& relative) const;
    // Writes a file inside the folder (creating subfolders); returns its path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    // Copies the led.ctl shipped with the program.
    void installShippedControllerTable() const;

private:
    QTemporaryDir m_dir;
};

// Path of a fixture under tests/data.
QString test_data(const QString& relative);
