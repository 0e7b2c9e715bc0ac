// The start-up benchmark's reference: an empty main window, shown and reported the same way
// as the application's.

#include "app/first_shown_report.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    report_first_shown(&window);
    window.show();
    return app.exec();
}
