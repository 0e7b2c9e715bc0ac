#include "cluster/ui/tform20.h"

TForm20* Form20 = nullptr;

TForm20::TForm20(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("服务器管理"));
}
