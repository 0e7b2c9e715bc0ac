#include "link/dialogs/tform14.h"

#include "mainwindow/tform1.h"
#include "platform/translation.h"

#include <QAction>
#include <QMenu>

TForm14* Form14 = nullptr;

namespace {
constexpr int first_copied_setup_item = 3;

void copyMenuItem(QMenu* into, QAction* source) {
    if (source->isSeparator()) {
        into->addSeparator();
        return;
    }
    if (source->menu()) {
        QMenu* sub = into->addMenu(source->text());
        for (QAction* item : source->menu()->actions())
            copyMenuItem(sub, item);
        return;
    }
    QAction* copy = into->addAction(source->text());
    copy->setData(source->data());
    QObject::connect(copy, &QAction::triggered, source, &QAction::trigger);
}
} // namespace

TForm14::TForm14(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("查找显示屏"));
    pm1 = new QMenu(this);
    for (int i = 0; i < setting_text_count; ++i)
        FSettingTexts.append(QString());
    FormCreate();
}

void TForm14::FormCreate() {
    // Clearing leaves the copied submenus behind: every language choice would add a set.
    qDeleteAll(pm1->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    pm1->clear();
    QAction* setting = pm1->addAction(QStringLiteral("设置"));
    connect(setting, &QAction::triggered, this, &TForm14::btn_settingClick);
    if (Form1) {
        const QList<QAction*> setup = Form1->setupMenuItems();
        for (int i = first_copied_setup_item; i < setup.size(); ++i)
            copyMenuItem(pm1, setup[i]);
    }
    pm1->addAction(QStringLiteral("关闭"), this, &QDialog::close);
}

void TForm14::ApplyLanguage() {
    if (!translation::languageFile())
        return;
    const QString section = QStringLiteral("Text");
    FSettingTexts[0] = translation::text(section, QStringLiteral("SingleColor"),
                                         QStringLiteral("Single color"), QString());
    FSettingTexts[1] = translation::text(section, QStringLiteral("TwoColors"),
                                         QStringLiteral("Two colors"), QString());
    FSettingTexts[2] = translation::text(section, QStringLiteral("ThreeColors"),
                                         QStringLiteral("Three colors"), QString());
    FormCreate();
}

void TForm14::btn_settingClick() {}
