#include "link/dialogs/tform15.h"

TForm15* Form15 = nullptr;

TForm15::TForm15(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("固件升级"));
}
