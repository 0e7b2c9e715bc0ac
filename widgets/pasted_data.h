#pragma once

class QMimeData;

// Whether a paste of `source` has nothing to bring.  An X clipboard nobody has copied to
// holds data of no format at all, and Qt's own paste into a text box reads the first format
// without looking whether there is one: every editable text box asks this before handing a
// paste on to Qt.
bool nothing_to_paste(const QMimeData* source);
