#pragma once

// The attribute panel's texts from one language file: each section of the panel takes its
// captions from here.  A key the file lacks gives its English text.

#include <QString>

class IniFile;

class PanelCaptions {
public:
    explicit PanelCaptions(const IniFile& language);

    // Key of section `attribute`.
    QString attribute(const char* key) const;
    // Key of section `Method`; its English text is the key, with blanks between its words
    // when `spaced`.
    QString method(const char* key, bool spaced) const;
    // Effect list item `item` (0 random .. 30 the last effect of the table) as "%d.%s".
    QString effectItem(int item) const;
    // The subtitle list's continuous move, item 31.
    QString continuousMoveLeftItem() const;
    // Items 0 and 15 of the speed lists.
    QString fastestSpeed() const;
    QString slowestSpeed() const;
    // Any other key.
    QString text(const char* section, const char* key, const char* english) const;

private:
    const IniFile& FLanguage;
};
