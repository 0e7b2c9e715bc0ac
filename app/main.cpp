#include "app/first_shown_report.h"
#include "mainwindow/tform1.h"
#include "mainwindow/window_set.h"
#include "model/document_rings.h"
#include "platform/font_configuration_preload.h"
#include "platform/heap_reuse.h"
#include "widgets/message_box.h"

#include <QApplication>

#include <exception>

namespace {

// Reports an error that escaped an event handler and lets the program go on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            message_box::inform(nullptr, QString::fromLocal8Bit(error.what()));
        } catch (...) {
            message_box::inform(nullptr, QString());
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    heap_reuse::keepFreedBlocks();
    // The font configuration loads while the application object and the first controls are
    // made.
    font_configuration_preload::start();
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivex 2013"));
    try {
        create_all_windows();
        report_first_shown(Form1);
        Form1->show();
        app.exec();
    } catch (const std::exception& error) {
        message_box::inform(nullptr, QString::fromLocal8Bit(error.what()));
    }
    destroy_all_windows();
    destroy_media_root();
    return 0;
}
