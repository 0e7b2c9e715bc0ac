#pragma once

// Qt's own texts (file dialogs, the buttons of message boxes, the edit menus of text boxes,
// the buttons of docked windows) and the dates and numbers follow the language of the
// interface, so that a Chinese interface is Chinese throughout and an English one English.

#include <QLocale>
#include <QString>

namespace interface_language {

// The locale of the interface: Chinese while no language has been chosen (the built-in
// texts are Chinese); for a chosen language the locale its list entry names, English when
// it names none (a language file's missing texts fall back to English).
QLocale locale_of(bool chosen, const QString& localeName);

// Makes `locale` the one dates and numbers are shown in, for every window, and installs
// Qt's translation for it: the one file of Qt's own texts from `translationsFolder` (the
// system's Qt translations when empty).  Without that file Qt's texts stay English; false
// then, unless the locale is English, which needs none.
bool apply(const QLocale& locale, const QString& translationsFolder = {});

} // namespace interface_language
