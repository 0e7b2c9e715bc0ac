#include "regions/editor/tform7.h"

#include "mainwindow/message_box.h"
#include "regions/richtext/rich_text_file.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TForm7* Form7 = nullptr;

namespace {

std::function<int(TForm7&)>& modalRunner() {
    static std::function<int(TForm7&)> runner;
    return runner;
}

} // namespace

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("编辑"));
    edt1 = new QLineEdit(this);
    edt1->setReadOnly(true);
    rve1 = new QTextEdit(this);
    rve1->setContextMenuPolicy(Qt::NoContextMenu);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(save, &QPushButton::clicked, this, [this] {
        if (SaveDocument())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edt1);
    layout->addWidget(rve1, 1);
    layout->addWidget(buttons);
    resize(800, 500);
}

void TForm7::btn_newClick() {
    rve1->clear();
    edt1->clear();
}

bool TForm7::LoadDocument(const QString& path) {
    return rich_text_file::load(path, *rve1->document()) == rich_text_file::LoadResult::loaded;
}

bool TForm7::SaveDocument() {
    const QString path = edt1->text();
    if (rich_text_file::save(path, *rve1->document()))
        return true;
    message_box::inform(this, QStringLiteral("文件保存失败: %1").arg(path));
    return false;
}

void TForm7::SetFileName(const QString& path) {
    edt1->setText(path);
}

void TForm7::SetDocumentWidth(int regionWidth) {
    rve1->setLineWrapMode(QTextEdit::FixedPixelWidth);
    rve1->setLineWrapColumnOrWidth(qMax(1, regionWidth));
}

int TForm7::ShowModal() {
    if (modalRunner())
        return modalRunner()(*this);
    return exec();
}

void TForm7::setModalRunner(std::function<int(TForm7&)> runner) {
    modalRunner() = std::move(runner);
}
