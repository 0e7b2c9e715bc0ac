#include "player/playback_arguments.h"
#include "player/playback_program.h"
#include "player/playback_termination.h"
#include "player/player_window.h"

#include <QApplication>

// The preview player: plays one compiled program at the sign's size until it is closed or
// terminated.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const PlayerArguments arguments = parse_player_arguments(app.arguments().mid(1));

    TerminationWatch termination;
    QObject::connect(&termination, &TerminationWatch::terminationRequested, &app,
                     &QCoreApplication::quit);

    PlayerWindow window(load_playback_program(arguments.program_file), arguments.rotation,
                        arguments.stay_on_top);
    window.show();
    return app.exec();
}
