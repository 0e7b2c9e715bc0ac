/*
 * Builds the display texts that describe a controller model. The two name functions turn a mode
 * number into a word, and controller_summary_lines combines them with the model's limits into a
 * list ready to show. Nothing is stored: each call works from its arguments, and the language
 * pointer, which may be null, is handed down to each lookup.
 */
#include "model/controller_summary.h"

#include "model/screen_limits.h"
#include "platform/ini_file.h"

namespace {

// There are two separate fallbacks: without a language file the built-in text is used, but a
// language file that lacks the key gives the English text, not the built-in one.
QString translated(const IniFile* language, const char* section, const char* key,
                   const char* english, const QString& builtIn) {
    if (!language)
        return builtIn;
    return language->readString(QLatin1String(section), QLatin1String(key), QLatin1String(english));
}

// Must match the second dimension of max_width in controller_model_info; row i stands for a height
// of 16·i, so the last row is 512.
const int row_count = 33;
const int row_step = 16;

} // namespace

QString colour_mode_name(int colourMode, const IniFile* language) {
    switch (colourMode) {
    case colour_single:
        return translated(language, "Text", "SingleColor", "Single Color", QStringLiteral("单色"));
    case colour_two:
        return translated(language, "Text", "TwoColors", "Two Colors", QStringLiteral("双色"));
    case colour_full:
        return translated(language, "Text", "ThreeColors", "Three Colors",
                          QStringLiteral("三基色"));
    default:
        // An unknown mode gives an empty string, which callers can show without a check.
        return QString();
    }
}

QString comm_mode_name(int commMode, const IniFile* language) {
    switch (commMode) {
    case comm_serial:
        return translated(language, "Setup", "Serial", "Serial", QStringLiteral("Serial"));
    case comm_network:
        return translated(language, "Text", "Network", "Network", QStringLiteral("Network"));
    case comm_gprs:
        return QStringLiteral("GPRS");
    case comm_usb:
        return QStringLiteral("USB");
    default:
        return QString();
    }
}

QStringList controller_summary_lines(const QString& model, const controller_model_info& info,
                                     const IniFile* language) {
    QStringList lines{model, translated(language, "Text", "MaximumPixels", "1.Maximum Pixels",
                                        QStringLiteral("1.带载面积"))};
    for (int mode = 0; mode < 3 && mode < info.colour_modes; ++mode) {
        lines << QStringLiteral("  ") + colour_mode_name(mode, language);
        for (int i = 0; i < row_count; ++i) {
            // A width of 0 marks a row the model does not offer. With max_width[mode][2] = 1024
            // the line reads "  1024*32".
            if (info.max_width[mode][i] >= 1)
                lines << QStringLiteral("  %1*%2").arg(info.max_width[mode][i]).arg(row_step * i);
        }
    }

    lines << translated(language, "Text", "CommunicationMode", "2.Communication Mode",
                        QStringLiteral("2.通信方式"));
    QString links;
    // Each name is followed by a slash, the last one too: serial and network give
    // "Serial/Network/".
    for (int mode : offered_comm_modes(info.comm_modes))
        links += comm_mode_name(mode, language) + QLatin1Char('/');
    lines << QStringLiteral("  ") + links;

    if (language)
        lines << translated(language, "Text", "MaximumRegions", "3.Maximum Regions", QString()) +
                     QStringLiteral(" : ") + QString::number(info.max_regions);
    else
        lines << QStringLiteral("3.支持窗口数 %1").arg(info.max_regions);
    return lines;
}
