#include "link/dialogs/tform10.h"

#include "regions/panel/tform3.h"

#include "mainwindow/tform1.h"
#include "model/controller_table.h"
#include "model/document_rings.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QVBoxLayout>

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("设置屏参"));
    cbb_scan = new QComboBox(this);
    (new QVBoxLayout(this))->addWidget(cbb_scan);
}

void TForm10::ApplyColourMode() {
    if (!Form1 || !media_root || !media_root->current_screen ||
        !media_root->current_screen->play_list)
        return;
    const int kinds =
        controller_region_kinds(media_root->current_screen->play_list->card.controller_model);
    struct command {
        int bit;
        QToolButton* button;
        QAction* item;
    };
    const command commands[] = {
        {kind_bit_subtitle, Form1->btn_single, Form1->N34},
        {kind_bit_image_text, Form1->btn_image, Form1->N35},
        {kind_bit_time, Form1->btn_clock, Form1->N36},
        {kind_bit_dial, Form1->btn_dial, Form1->N37},
        {kind_bit_multi_function, nullptr, Form1->N40},
        {kind_bit_timer, Form1->btn_timer, Form1->N38},
        {kind_bit_sensor, nullptr, Form1->N39},
    };
    for (const command& c : commands) {
        const bool offered = (kinds & c.bit) != 0;
        if (c.button)
            c.button->setEnabled(offered);
        c.item->setEnabled(offered);
    }
    // The attribute panel's colour lists and dual-colour radios follow the colour mode.
    if (Form3)
        Form3->ApplyColourMode();
}

void TForm10::ApplyLanguage() {}

// The clock frame comes with the controller link; until then nothing is sent, and nothing is
// reported as sent.
void TForm10::sbtn_set_timeClick() {}
