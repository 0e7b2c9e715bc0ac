#include "mainwindow/compile_run.h"

#include "mainwindow/tform6.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

CompileRun* g_current = nullptr;

// What the user does with the mouse, the keyboard or by dragging.
bool isUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return event->isInputEvent();
    }
}

} // namespace

CompileRun::CompileRun(QWidget& mainWindow) : m_mainWindow(mainWindow), m_outer(g_current) {
    g_current = this;
    qApp->installEventFilter(this);
}

CompileRun::~CompileRun() {
    qApp->removeEventFilter(this);
    g_current = m_outer;
    if (Form6)
        Form6->finish();
    if (m_closeRequested) {
        // Closed from the event loop the compile returns to, not from inside the handler that
        // ran it.
        QTimer::singleShot(0, &m_mainWindow, [window = QPointer<QWidget>(&m_mainWindow)] {
            if (window)
                window->close();
        });
    }
}

CompileRun* CompileRun::current() {
    return g_current;
}

void CompileRun::requestClose() {
    m_stop = true;
    m_closeRequested = true;
}

void CompileRun::answerWindowSystem() {
    // Every event is taken, the user's input included, which the filter drops: input held
    // back here would wait for the window system's next event after the compile, a close
    // among it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool CompileRun::eventFilter(QObject* watched, QEvent* event) {
    // A box the compile asks the user answers its own input; the windows under it are
    // blocked by it.
    if (QApplication::activeModalWidget())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close && watched == Form6) {
        // The progress window's close box stops the compile.
        m_stop = true;
        event->ignore();
        return true;
    }
    if (isUserInput(event))
        return true;
    return QObject::eventFilter(watched, event);
}

CompileSources CompileRun::drive(CompileSources sources) const {
    sources.region_started = [](const QString& regionName) {
        if (Form6)
            Form6->showRegionName(regionName);
    };
    // A long subtitle reports every character: the gauge moves and the windows repaint a few
    // times a second, not a million times over.
    auto sinceRepaint = std::make_shared<QElapsedTimer>();
    sources.item_progress = [sinceRepaint](int position, int maximum) {
        constexpr qint64 repaint_ms = 40;
        if (position > 1 && position <= maximum && sinceRepaint->isValid() &&
            !sinceRepaint->hasExpired(repaint_ms))
            return;
        sinceRepaint->start();
        if (Form6)
            Form6->showItemProgress(position, maximum);
        answerWindowSystem();
    };
    sources.stop_requested = [this] { return m_stop; };
    return sources;
}

RoadProgress CompileRun::progress(int totalExtra, int firstPosition) const {
    RoadProgress progress;
    progress.begin = [totalExtra, firstPosition](int count) {
        if (Form6)
            Form6->beginPrograms(count + totalExtra, firstPosition);
        answerWindowSystem();
    };
    progress.program_started = [](int index, const QString& name) {
        if (Form6)
            Form6->showProgram(index, name);
        answerWindowSystem();
    };
    progress.end = [] {
        if (Form6)
            Form6->finish();
    };
    return progress;
}
