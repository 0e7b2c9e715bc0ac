#include "link/dialogs/tform13.h"

#include "link/dialogs/packed_program_list.h"
#include "link/dialogs/tform10.h"
#include "mainwindow/message_box.h"
#include "mainwindow/tform1.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("USB"));
    chklst_prg = packed_program_list::create(this);
    chk_attr = new QCheckBox(QStringLiteral("屏幕参数"), this);
    chk_scan = new QCheckBox(QStringLiteral("扫描配置"), this);
    btn_setting = new QPushButton(QStringLiteral("设置"), this);
    btn_setting->hide();
    connect(chk_attr, &QCheckBox::clicked, this, &TForm13::chk_attrClick);
    connect(chk_scan, &QCheckBox::clicked, this, &TForm13::chk_scanClick);
    connect(btn_setting, &QPushButton::clicked, this, &TForm13::btn_settingClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chklst_prg);
    layout->addWidget(chk_attr);
    layout->addWidget(chk_scan);
    layout->addWidget(btn_setting);
}

void TForm13::ApplyLanguage() {}

void TForm13::tickParameterFiles() {
    chk_attr->setChecked(true);
    chk_attrClick();
    chk_scan->setChecked(true);
    chk_scanClick();
}

void TForm13::listPackedPrograms(const QList<PackedProgram>& programs) {
    packed_program_list::fill(*chklst_prg, programs);
}

void TForm13::chk_attrClick() {
    btn_setting->setVisible(chk_attr->isChecked() || chk_scan->isChecked());
}

void TForm13::chk_scanClick() {
    chk_attrClick();
}

void TForm13::btn_settingClick() {
    if (!Form1)
        return;
    QString code;
    if (!Form1->ShowInputBox(QStringLiteral("提示"), QStringLiteral("请输入密码"), 1, code))
        return;
    if (TForm1::isScreenParameterCode(code)) {
        if (Form10)
            Form10->exec();
    } else {
        message_box::inform(this, QStringLiteral("密码错误!"));
    }
}
