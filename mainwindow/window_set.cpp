#include "mainwindow/window_set.h"

#include "cluster/ui/tform19.h"
#include "cluster/ui/tform20.h"
#include "cluster/ui/tform8.h"
#include "link/dialogs/tform10.h"
#include "link/dialogs/tform12.h"
#include "link/dialogs/tform13.h"
#include "link/dialogs/tform14.h"
#include "link/dialogs/tform15.h"
#include "link/dialogs/tform16.h"
#include "link/dialogs/tform18.h"
#include "link/dialogs/tform9.h"
#include "mainwindow/tform1.h"
#include "mainwindow/tform11.h"
#include "mainwindow/tform17.h"
#include "mainwindow/tform2.h"
#include "mainwindow/tform4.h"
#include "mainwindow/tform5.h"
#include "mainwindow/tform6.h"
#include "model/config_file.h"
#include "model/document_rings.h"
#include "platform/interface_language.h"
#include "platform/language_list.h"
#include "platform/log_sink.h"
#include "project/project_reader.h"
#include "project/project_writer.h"
#include "regions/editor/tform7.h"
#include "regions/editor/tnew_table.h"
#include "regions/editor/tsplit_fm.h"
#include "regions/panel/tform3.h"

namespace {

template <typename Form> void destroy(Form*& global) {
    delete global;
    global = nullptr;
}

} // namespace

void create_all_windows() {
    // Qt's own texts and the dates are in the saved language from the first window on.
    interface_language::apply(language_list::savedLocale(read_language()));
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    Form5 = new TForm5;
    // Notices of the document operations go to the log window from here on.
    LogSink::install(Form5);
    Form6 = new TForm6(Form1);
    Form7 = new TForm7(Form1);
    Form8 = new TForm8(Form1);
    Form9 = new TForm9(Form1);
    Form10 = new TForm10(Form1);
    Form11 = new TForm11(Form1);
    Form12 = new TForm12(Form1);
    Form13 = new TForm13(Form1);
    Form14 = new TForm14(Form1);
    Form15 = new TForm15(Form1);
    Form16 = new TForm16(Form1);
    Form17 = new TForm17(Form1);
    Form18 = new TForm18(Form1);
    Form19 = new TForm19(Form1);
    Form20 = new TForm20;
    NewTable = new TNewTable(Form1);
    SplitFm = new TSplitFm(Form1);
    install_project_file_hooks();
}

void destroy_all_windows() {
    // Dialogs parented to the main window go with it; the globals are cleared first so
    // that nothing reaches a window being destroyed.
    SplitFm = nullptr;
    NewTable = nullptr;
    destroy(Form20);
    Form19 = nullptr;
    Form18 = nullptr;
    Form17 = nullptr;
    Form16 = nullptr;
    Form15 = nullptr;
    Form14 = nullptr;
    Form13 = nullptr;
    Form12 = nullptr;
    Form11 = nullptr;
    Form10 = nullptr;
    Form9 = nullptr;
    Form8 = nullptr;
    Form7 = nullptr;
    Form6 = nullptr;
    if (LogSink::current() == Form5)
        LogSink::install(nullptr);
    set_region_box_hooks({});
    TForm1* main = Form1;
    Form1 = nullptr;
    // The docked windows and the canvas are the main window's children by now, unless
    // start-up never docked them.
    for (QWidget* w : std::initializer_list<QWidget*>{Form5, Form4, Form3, Form2})
        if (w && w->parent() == nullptr)
            delete w;
    Form5 = nullptr;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    delete main;
}

void install_project_file_hooks() {
    ProjectFileHooks hooks;
    hooks.save = [](const QString& path, QString* error) {
        const project_save_result result = ::SaveProjectXml(path);
        if (!result.ok && error)
            *error = result.error;
        return result.ok;
    };
    hooks.load = [](const QString& path, project_load_observer* observer) {
        return ::OpenProjectFile(path, observer);
    };
    Form1->setProjectFileHooks(std::move(hooks));
}
