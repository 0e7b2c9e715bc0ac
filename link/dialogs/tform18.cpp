#include "link/dialogs/tform18.h"

TForm18* Form18 = nullptr;

TForm18::TForm18(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("定时开关"));
}

void TForm18::ApplyLanguage() {}
