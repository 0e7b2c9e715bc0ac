/*
 * Follows a saved language name to its entry in the list and from there to a locale, using small
 * lists written into a temporary program folder. An entry needs its language file on disk to be
 * usable. The last test checks how a run-together key is split into words.
 */
#include "platform/language_list.h"
#include "platform/translation.h"

#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

TEST(LanguageList, MatchesSavedNamesWithoutHotkeyMarkers) {
    const QList<language_entry> languages = {{QStringLiteral("中文&"), QString(), QString()},
                                             {QStringLiteral("&English"), QString(), QString()}};
    EXPECT_EQ(language_list::indexOf(languages, QStringLiteral("English")), 1);
    // Ampersands are dropped from both names before they are compared, so "Engl&ish&" and
    // "&English" both become "English".
    EXPECT_EQ(language_list::indexOf(languages, QStringLiteral("Engl&ish&")), 1);
    EXPECT_EQ(language_list::indexOf(languages, QStringLiteral("中文")), 0);
    EXPECT_EQ(language_list::indexOf(languages, QStringLiteral("null")), -1);
    EXPECT_EQ(language_list::indexOf(languages, QStringLiteral("Deutsch")), -1);
}

TEST(LanguageList, HugeCountDoesNotKeepStartUpReading) {
    TempProgramFolder folder;
    // The count is the largest int, so trying each number up to it would take over two thousand
    // million lookups. Sections 1 to 6 are absent, and that gap must not end the list before 7.
    folder.write(QStringLiteral("lang/language.ini"),
                 "[language]\r\ncounts=2147483647\r\n[7]\r\nname=Seven\r\nfile=7.ini\r\n");
    folder.write(QStringLiteral("lang/7.ini"), "");
    const QList<language_entry> languages = language_list::read();
    ASSERT_EQ(languages.size(), 1);
    EXPECT_EQ(languages[0].name, QStringLiteral("Seven"));
    EXPECT_EQ(languages[0].path, folder.file(QStringLiteral("lang/7.ini")));
}

// The interface's locale (Qt's own texts, dates) for the saved language: the one its entry
// names, English for an entry that names none, Chinese while none is chosen or usable.
TEST(LanguageList, SavedLanguageGivesTheLocaleOfItsEntry) {
    TempProgramFolder folder;
    folder.write(QStringLiteral("lang/language.ini"),
                 "[language]\r\ncounts=3\r\n"
                 "[1]\r\nname=Deutsch\r\nfile=de.ini\r\nlocale=de_DE\r\n"
                 "[2]\r\nname=English&\r\nfile=en.ini\r\n"
                 "[3]\r\nname=Gone\r\nfile=gone.ini\r\nlocale=fr_FR\r\n");
    // There is no gone.ini: entry 3 names fr_FR, but without its file the result is Chinese.
    folder.write(QStringLiteral("lang/de.ini"), "");
    folder.write(QStringLiteral("lang/en.ini"), "");
    const struct {
        const char* saved;
        QLocale expected;
    } cases[] = {
        {"Deutsch", QLocale(QLocale::German, QLocale::Germany)},
        {"English", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"Gone", QLocale(QLocale::Chinese, QLocale::China)},
        {"null", QLocale(QLocale::Chinese, QLocale::China)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(language_list::savedLocale(QString::fromUtf8(c.saved)), c.expected);
    }
}

// A space goes in only where a small letter is followed by a capital: PlayFilePath splits at yF
// and eP. IPAddress has no such pair, as P and A are both capitals, and stays whole.
TEST(Translation, SpacedKeySplitsAtLowerUpperPairs) {
    EXPECT_EQ(translation::spacedKey(QStringLiteral("PlayFilePath")),
              QStringLiteral("Play File Path"));
    EXPECT_EQ(translation::spacedKey(QStringLiteral("MultiColour")),
              QStringLiteral("Multi Colour"));
    EXPECT_EQ(translation::spacedKey(QStringLiteral("No.")), QStringLiteral("No."));
    EXPECT_EQ(translation::spacedKey(QStringLiteral("A_top")), QStringLiteral("A_top"));
    EXPECT_EQ(translation::spacedKey(QStringLiteral("IPAddress")), QStringLiteral("IPAddress"));
}
