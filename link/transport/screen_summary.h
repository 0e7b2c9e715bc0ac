#pragma once

#include <QString>

struct control_card_struct;

// What the attribute panel's screen grid says about the controller settings: made here
// alone, so that the grid reads the same at start, after the screen parameters and after a
// search, and always in the interface's language (the language file's texts while one is
// open, the built-in Chinese ones otherwise).
struct screen_summary {
    QString model; // the controller model
    QString size;  // width, height and colour mode: "512*32 , 三基色"
    QString link; // "COM3 , 波特率 57600", "网络 , 固定IP模式 , 192.168.1.229", "GPRS , …", "USB"
};

screen_summary summarise_screen(const control_card_struct& card);
