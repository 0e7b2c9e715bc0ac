#include "link/dialogs/tform16.h"

TForm16* Form16 = nullptr;

TForm16::TForm16(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("网络配置"));
}

void TForm16::ApplyLanguage() {}
