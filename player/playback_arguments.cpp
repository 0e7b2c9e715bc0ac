/*
 * Turns the argument list into a PlayerArguments: the first entry is the program file, and each
 * later one is tried as StayOnTop, then as a rotation.
 */
#include "player/playback_arguments.h"

namespace {

// Quoting on the application's side may leave blanks around a value.
bool parse_rotation(const QString& text, int& rotation) {
    const QString value = text.trimmed();
    // "2" gives 2, while "4", "12" or an empty text leave the caller's rotation untouched.
    if (value.size() != 1 || value.at(0) < u'0' || value.at(0) > u'3')
        return false;
    rotation = value.at(0).unicode() - u'0';
    return true;
}

} // namespace

PlayerArguments parse_player_arguments(const QStringList& arguments) {
    PlayerArguments parsed;
    if (arguments.isEmpty())
        return parsed;
    parsed.program_file = arguments.first().trimmed();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.trimmed().compare(QLatin1String("StayOnTop"), Qt::CaseInsensitive) == 0)
            parsed.stay_on_top = true;
        else
            parse_rotation(argument, parsed.rotation);
    }
    return parsed;
}
