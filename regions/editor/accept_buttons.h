#pragma once

class QDialog;
class QFormLayout;
class QPushButton;

// The "确定" and "取消" row of the table dialogs: each closes the dialog and sets `result`
// to 1 or 0.  The buttons are returned through `ok` and `cancel`.
void add_accept_buttons(QFormLayout* form, QDialog* dialog, int* result, QPushButton** ok,
                        QPushButton** cancel);
