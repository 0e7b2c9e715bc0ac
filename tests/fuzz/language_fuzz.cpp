// lang/language.ini and a language file as the application reads them: the Language menu's
// list and the saved choice, then with the chosen file open the words and glyph lists of
// new programs and regions of every kind and the screen parameters' texts.  The input is
// language.ini and, after a marker line, the file installed as lang/English.ini.  Whatever
// they hold, the list and the saved choice agree and every text a record takes fits in it
// or is refused.
#include "model/controller_summary.h"
#include "model/document_rings.h"
#include "platform/ini_file.h"
#include "platform/language_list.h"
#include "platform/program_folder.h"
#include "platform/translation.h"

#include "fuzz_files.h"

#include <cstddef>
#include <cstdint>

namespace {

void make_document(screen_struct& screen) {
    add_program(&screen);
    for (int kind = 0; kind < region_kind_count; ++kind)
        add_region(&screen, kind);
}

void use_language(const IniFile& language) {
    translation::setLanguageFile(&language);
    screen_struct& screen = *media_root->current_screen;
    screen.max_regions = region_kind_count;
    make_document(screen);
    controller_model_info info{};
    info.colour_modes = 3;
    info.comm_modes = 15;
    controller_summary_lines(QStringLiteral("QV-R7"), info, &language);
    translation::text(QStringLiteral("Text"), QStringLiteral("SendFailure"),
                      QStringLiteral("Send failure!"), QStringLiteral("通信错误,请检查串口连接!"));
    clear_project(&screen);
    translation::setLanguageFile(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> files =
        fuzz_files::split(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), 2);
    const QString folder = fuzz_files::fresh_folder();
    fuzz_files::write(folder, QStringLiteral("lang/language.ini"), files[0]);
    fuzz_files::write(folder, QStringLiteral("lang/English.ini"), files.value(1));
    program_folder::setOverride(folder);
    ensure_media_root();

    const QList<language_entry> languages = language_list::read();
    if (languages.size() > 999)
        __builtin_trap();
    for (qsizetype i = 0; i < languages.size() && i < 4; ++i) {
        // "null" is what the settings hold for no language.
        if (language_list::indexOf(languages, languages[i].name) < 0 &&
            language_list::withoutHotkeys(languages[i].name) != QStringLiteral("null"))
            __builtin_trap();
        use_language(IniFile(languages[i].path));
    }

    program_folder::setOverride(QString());
    return 0;
}
