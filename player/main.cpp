#include <QApplication>
#include <QLabel>

// The preview player: shows one compiled program at the sign's size.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel view;
    view.setText(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    view.show();
    return app.exec();
}
