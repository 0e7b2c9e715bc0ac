#include "model/config_file.h"
#include "model/document_rings.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(read_title());
    app.setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/Icon.ico")));
    QDir(QCoreApplication::applicationDirPath()).mkpath(QStringLiteral("tmp"));
    ensure_media_root();
    QMainWindow window;
    window.setWindowTitle(read_title());
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
