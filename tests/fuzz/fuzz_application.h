#pragma once

// Documents lay text out with fonts, which needs a GUI application; the fuzz targets make
// one, offscreen, before the first input.
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}
