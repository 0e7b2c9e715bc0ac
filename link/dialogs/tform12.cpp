#include "link/dialogs/tform12.h"

TForm12* Form12 = nullptr;

TForm12::TForm12(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("亮度调整"));
}

void TForm12::ApplyLanguage() {}
