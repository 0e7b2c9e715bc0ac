#pragma once

#include <QByteArray>

// Project files may hold literal carriage returns, line feeds and tabs inside attribute
// values (templates, glyph lists, festival lists), and those must come back as they were.
// An XML parser folds them into blanks, so before parsing they are written as character
// references.  Only attribute values are touched; text, comments, processing instructions,
// CDATA sections and declarations pass unchanged.  Input in UTF-16 (a byte-order mark of
// FF FE or FE FF) is returned as it is: the scan works on ASCII-compatible bytes.
QByteArray keep_attribute_breaks(const QByteArray& xml);
