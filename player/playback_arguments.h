#pragma once

// The player's command line: the program file, the word "StayOnTop" and a rotation 0..3
// (quarter turns clockwise).  The application passes all three; anything missing or out of
// range falls back to a plain, unrotated window so that a bad start still shows a sign.

#include <QString>
#include <QStringList>

struct PlayerArguments {
    QString program_file;
    bool stay_on_top = false;
    int rotation = 0;
};

// `arguments` without the program's own name.  The first argument is the program file;
// "StayOnTop" (in any case) anywhere after it asks for a window kept on top; the last
// argument after it that is a single digit 0..3 is the rotation.
PlayerArguments parse_player_arguments(const QStringList& arguments);
