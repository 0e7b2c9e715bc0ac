// Region templates and glyph lists from arbitrary text: the scanner must always make
// progress, and expanding, laying out and drawing a template must stay inside its tables.

#include "model/fixed_text.h"
#include "regions/render/region_renderer.h"
#include "regions/template/digit_groups.h"
#include "regions/template/format_token.h"
#include "regions/template/template_layout.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Made once and never destroyed: the fuzzer leaves through exit(), after which Qt's own
// globals can no longer be torn down in order.
void ensureApplication() {
    static QGuiApplication* app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_template";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

void scanEveryToken(QString text) {
    uint32_t code = 0;
    while (!text.isEmpty()) {
        const qsizetype before = text.size();
        const int result = ParseFormatToken(text, code);
        if (result == 0)
            break;
        if (text.size() >= before)
            std::abort(); // a token was reported without consuming anything
        if (result > 0 && kind_of_token(code) == token_kind::unknown)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    if (size < 8)
        return 0;
    // Header: split point, timer mask, span bytes; then template text and glyph list.
    const size_t split = data[0] % (size - 7);
    const uint8_t mask = data[1];
    uint32_t seconds = 0;
    std::memcpy(&seconds, data + 2, sizeof seconds);
    const uint8_t days = data[6];
    const uint8_t fontPara = data[7];
    const uint8_t* rest = data + 8;
    const size_t restSize = size - 8;
    const QString templateText = QString::fromUtf8(reinterpret_cast<const char*>(rest),
                                                   qsizetype(std::min(split, restSize)));
    const QString glyphs = QString::fromUtf8(reinterpret_cast<const char*>(rest) + split,
                                             qsizetype(restSize - std::min(split, restSize)));

    scanEveryToken(templateText);

    DigitGroups groups;
    for (int g = 0; g < DigitGroups::group_count; ++g)
        for (int i = 0; i < DigitGroups::digit_count; ++i)
            groups.digits[g][i] = uint8_t(g * 8 + i + seconds);
    split_timer_digits(groups, mask, seconds, days);
    const QList<TemplateLine> lines = expand_template(templateText, glyphs, groups);
    for (int i = 0; i < lines.size(); ++i) {
        const int width = int(template_line_text(lines[i]).size());
        template_line_x(fontPara, int(seconds % 512), width, mask & 1);
        template_line_top(i, int(lines.size()), int(days % 40), int(seconds % 512));
    }

    auto region = std::make_unique<window_struct>();
    region->kind = kind_multi_function;
    region->width = 1 + days % 64;
    region->height = 1 + mask % 32;
    region->font_size = 8 + fontPara % 8;
    region->font_para = fontPara;
    region->frame_width = uint8_t(mask % 4);
    set_fixed_text(region->template_text, templateText);
    set_fixed_text(region->glyph_list, glyphs);
    render_region(*region, {QDateTime(QDate(2026, 12, 16), QTime(1, 2, 3)), colour_full}, groups);
    return 0;
}
