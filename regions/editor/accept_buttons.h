#pragma once

class QDialog;
class QFormLayout;

// The "确定" and "取消" row of the table dialogs: each closes the dialog and records in
// `accepted` which one did.
void add_accept_buttons(QFormLayout* form, QDialog* dialog, bool* accepted);
