// The baseline of the start-up benchmark: an empty main window, shown and reported the
// same way as the application's.  Started with "--with-text" it shows one menu and one
// status-bar line as well: the least a main window with any text costs, which the benchmark
// reports beside the application's figures.

#include "app/first_shown_report.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (QCoreApplication::arguments().contains(QStringLiteral("--with-text"))) {
        window.menuBar()->addMenu(QStringLiteral("文件"));
        window.statusBar()->showMessage(QStringLiteral("就绪"));
    }
    report_first_shown(&window);
    window.show();
    return app.exec();
}
