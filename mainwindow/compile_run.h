#pragma once

#include "compiler/program_roads.h"

#include <QObject>

class QWidget;

// One compile of a tool-bar road (预览, send, USB, cluster) from its start to its end, however
// it ends: done, refused, stopped.  The progress window shows while it runs and is hidden
// when it ends, by this object going out of scope.  While it runs, the windows repaint and
// answer the window system, yet what the user clicks or types is dropped, so that nothing
// being compiled changes under it; a close of the main window is taken: it stops the compile,
// and the main window closes once the compile is over.
class CompileRun : public QObject {
public:
    explicit CompileRun(QWidget& mainWindow);
    ~CompileRun() override;
    CompileRun(const CompileRun&) = delete;
    CompileRun& operator=(const CompileRun&) = delete;

    // The run under way, or null.
    static CompileRun* current();

    // `sources` reporting to the progress window and stopping when the user asks.
    CompileSources drive(CompileSources sources) const;
    // The progress window over the programs: the total gauge runs to the program count plus
    // `totalExtra` from `firstPosition`.
    RoadProgress progress(int totalExtra, int firstPosition) const;

    // The main window was closed while the compile runs: it stops, and the main window
    // closes after it.
    void requestClose();
    bool stopRequested() const { return m_stop; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Repaints and takes what the window system sends, the user's input dropped.
    static void answerWindowSystem();

    QWidget& m_mainWindow;
    CompileRun* m_outer;
    bool m_stop = false;
    bool m_closeRequested = false;
};
