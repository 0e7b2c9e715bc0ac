#include <QGuiApplication>

#include <gtest/gtest.h>

// Windowless tests still draw text and decode pictures, which need a GUI application object
// (offscreen: no display).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
