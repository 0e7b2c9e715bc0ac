#pragma once

// The attribute panel's texts from one language file: each section of the panel takes its
// captions from here, and the lists several sections make alike (speed, movement, effect)
// take theirs from one place.  A key the file lacks gives its English text.

#include <QString>

class IniFile;
class QComboBox;

class PanelCaptions {
public:
    explicit PanelCaptions(const IniFile& language);

    // Key of section `attribute`.
    QString attribute(const char* key) const;
    // Key of section `Method`; its English text is the key, with blanks between its words
    // when `spaced`.
    QString method(const char* key, bool spaced) const;
    // The subtitle list's continuous move, item 31.
    QString continuousMoveLeftItem() const;
    // The ends of a speed list: its first item (fastest) and its last (slowest).
    void captionSpeedList(QComboBox* list) const;
    // The three movements of a border's movement list.
    void captionMovementList(QComboBox* list) const;
    // Items 0 to 30 of an effect list, item 0 then chosen; a continuous move after them keeps
    // its text.
    void captionEffectList(QComboBox* list) const;
    // Any other key.
    QString text(const char* section, const char* key, const char* english) const;

private:
    // Effect list item `item` (0 random .. 30 the last effect of the table) as "%d.%s".
    QString effectItem(int item) const;

    const IniFile& FLanguage;
};
