/*
 * Looks captions up in the open language file by section and key, handing readString an English
 * text to fall back on. For section `attribute` that text comes from a table of exceptions, the
 * weekday rule or the key's own words; for `Method` it is made from the key. The caption functions
 * for lists rewrite the texts of items that are already there, so a list has to be filled before
 * it is captioned.
 */
#include "regions/panel/panel_captions.h"

#include "model/attribute_values.h"
#include "platform/ini_file.h"
#include "platform/translation.h"

#include <QComboBox>
#include <QHash>
#include <QStringList>

#include <iterator>

namespace {

// Effect list keys of section `Method`, item 0 (random) to item 30 (effect code 29).
const char* const effect_keys[] = {"Random",
                                   "Static",
                                   "MoveLeft",
                                   "MoveRight",
                                   "MoveUp",
                                   "MoveDown",
                                   "CurtainLeft",
                                   "CurtainRight",
                                   "CurtainUp",
                                   "CurtainDown",
                                   "CurtainLeftTop",
                                   "CurtainLeftBottom",
                                   "CurtainRightTop",
                                   "CurtainRightBottom",
                                   "CurtainLeftRightToCenter",
                                   "CurtainCenterToLeftRight",
                                   "CurtainTopBottomToCenter",
                                   "CurtainCenterToTopBottom",
                                   "CrossCurtainLeftAndRight",
                                   "CrossCurtainUpAndDown",
                                   "VerticalBlinds",
                                   "HorizontalBlinds",
                                   "CurtainBorderToCenter",
                                   "CurtainCenterToBorder",
                                   "CurtainCenterToCorners",
                                   "CurtainCornersToCenter",
                                   "CircleShapedOpen",
                                   "SemiCircleShapedOpen",
                                   "LeftLaser",
                                   "RightLaser",
                                   "Snowing"};

// The English text of an `attribute` key where the language file lacks it.
QString attributeDefault(const QString& key) {
    // Only keys whose English text differs from the key with blanks between its words stand here,
    // so a new key needs an entry just when that rule gives the wrong words.
    static const QHash<QString, QString> odd = {
        {QStringLiteral("TimePaly"), QStringLiteral("Time Paly(s)")},
        {QStringLiteral("RegionBorder"), QStringLiteral("Region border")},
        {QStringLiteral("HoldTime"), QStringLiteral("Hold Time(s)")},
        {QStringLiteral("BorderColor"), QStringLiteral("Color")},
        {QStringLiteral("MultiLine"), QStringLiteral("Multi-Line")},
        {QStringLiteral("CustomLine"), QStringLiteral("Custom")},
        {QStringLiteral("TextInFront"), QStringLiteral("Text in front")},
        {QStringLiteral("A_top"), QStringLiteral("Top")},
        {QStringLiteral("A_center"), QStringLiteral("Center")},
        {QStringLiteral("A_bottom"), QStringLiteral("Bottom")},
        {QStringLiteral("R0"), QStringLiteral("Rotate 0°")},
        {QStringLiteral("R90"), QStringLiteral("Rotate 90°")},
        {QStringLiteral("R180"), QStringLiteral("Rotate 180°")},
        {QStringLiteral("R270"), QStringLiteral("Rotate 270°")},
    };
    static const QStringList days = {QStringLiteral("Mon"), QStringLiteral("Tues"),
                                     QStringLiteral("Wed"), QStringLiteral("Thur"),
                                     QStringLiteral("Fri"), QStringLiteral("Sat"),
                                     QStringLiteral("Sun")};
    // The weekday keys are their own abbreviations and only gain a full stop: "Tues" gives
    // "Tues.".
    if (days.contains(key))
        return key + QLatin1Char('.');
    return odd.value(key, translation::spacedKey(key));
}

} // namespace

// The file is kept by reference, so it must outlive this object.
PanelCaptions::PanelCaptions(const IniFile& language) : FLanguage(language) {}

QString PanelCaptions::attribute(const char* key) const {
    const QString k = QString::fromLatin1(key);
    return FLanguage.readString(QStringLiteral("attribute"), k, attributeDefault(k));
}

// The movement lists ask for the spaced form; the effect lists pass false, so a missing "MoveLeft"
// shows as it is written.
QString PanelCaptions::method(const char* key, bool spaced) const {
    const QString k = QString::fromLatin1(key);
    return FLanguage.readString(QStringLiteral("Method"), k,
                                spaced ? translation::spacedKey(k) : k);
}

// An item outside the key table gives an empty text; with 31 keys the last valid item is 30.
QString PanelCaptions::effectItem(int item) const {
    if (item < 0 || item >= int(std::size(effect_keys)))
        return QString();
    // fill_effect_list numbers its items through the same effect_item_text, so a change of
    // language keeps the numbers.
    return effect_item_text(item, method(effect_keys[item], false));
}

QString PanelCaptions::continuousMoveLeftItem() const {
    return effect_item_text(31, method("ContinuousMoveLeft", false));
}

void PanelCaptions::captionSpeedList(QComboBox* list) const {
    // Only the two ends carry words, so the items between keep the text they were made with. On an
    // empty list both calls name an item that does not exist, and QComboBox ignores them.
    list->setItemText(0, text("Speed", "1", "1(Fastest)"));
    list->setItemText(list->count() - 1, text("Speed", "16", "16(Slowest)"));
}

void PanelCaptions::captionMovementList(QComboBox* list) const {
    // The order must match make_movement_list, because the captions are laid over its items by
    // index.
    const char* const movements[] = {"Static", "ClockwiseRotation", "AnticlockwiseRotation"};
    for (int i = 0; i < 3 && i < list->count(); ++i)
        list->setItemText(i, method(movements[i], true));
}

void PanelCaptions::captionEffectList(QComboBox* list) const {
    for (int n = 0; n < 31 && n < list->count(); ++n)
        list->setItemText(n, effectItem(n));
    // Signals are not blocked here: a list that stood on another item emits its change signal. A
    // loaded effect must therefore be shown again after the captions are set.
    list->setCurrentIndex(0);
}

// All three arguments are read as Latin-1, so the English text must keep to those characters.
QString PanelCaptions::text(const char* section, const char* key, const char* english) const {
    return FLanguage.readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                QString::fromLatin1(english));
}
