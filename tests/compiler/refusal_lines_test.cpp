/*
 * Builds each refusal text four times: with the English file, with an empty language file, with
 * the Chinese file and with no file at all. An observer on the ini reader gathers the keys asked
 * for during the first three builds, and those keys must exist in both files. The file texts must
 * equal the built-in ones, so the checks for pieces and leftover placeholders need only the
 * built-in pair. The second test works without any builder: it compares the two files key by key
 * in five sections.
 */
#include "compiler/compile_messages.h"
#include "model/document_rings.h"
#include "platform/bounded_file.h"
#include "platform/ini_file.h"
#include "platform/picture.h"
#include "platform/translation.h"
#include "project/project_messages.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/subtitle_text.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

namespace {

// A line the user is told when something is refused, held or cannot be read, and the
// pieces it carries (its %N filled): every language must carry each of them.
struct Line {
    // Only labels the failing entry in the trace; it is not compared with any text.
    const char* name;
    // Runs once per language setting, so it has to be repeatable and must fetch its text at the
    // time of the call, not earlier.
    std::function<QString()> build;
    // Looked for as plain substrings of the finished text, in any order. An empty list still
    // leaves the key, placeholder and script checks in force.
    QStringList pieces;
};

// The decoded picture is dropped, since only the text left in the out parameter matters here. It
// starts out null, so a decode that reports nothing yields a text lacking the expected pieces.
QString decodeFailure(const QString& path, int frame) {
    QString failure;
    picture::decode(path, "png", frame, nullptr, &failure);
    return failure;
}

} // namespace

// These lines were built in Chinese alone: an English operator was told in Chinese why a
// file, a region or a program was refused.
TEST(RefusalLines, EveryLineIsInBothLanguageFilesWithItsPlaceholders) {
    // Has to outlive the table below: the two decode entries read their files each time they are
    // built, and the folder is deleted with this object.
    QTemporaryDir dir;
    const QString notPicture = dir.filePath(QStringLiteral("words.png"));
    const QString onePicture = dir.filePath(QStringLiteral("one.png"));
    {
        // The inner scope closes the file, so its five buffered bytes are on disk before a decode
        // reads them.
        QFile words(notPicture);
        ASSERT_TRUE(words.open(QIODevice::WriteOnly) && words.write("words") == 5);
        QImage one(2, 2, QImage::Format_RGB32);
        one.fill(Qt::red);
        ASSERT_TRUE(one.save(onePicture, "PNG"));
    }
    const QString path = QStringLiteral("/p/f.x");
    // The angle brackets keep the markers from matching ordinary wording, so finding one shows
    // that the argument was really filled in.
    const QString why = QStringLiteral("<why>");
    const QString name = QStringLiteral("<name>");
    namespace m = compile_messages;
    namespace p = project_messages;
    // The lambdas hold references to the locals above and are called only in the loop further
    // down. 70001 and 70002 differ so that one cannot pass for the other, and they must appear as
    // bare digits: "70,001" would fail. The frame entry asks a one-frame picture for index 6 and
    // expects the count "1" and the one-based number "7".
    const Line lines[] = {
        {"file refused",
         [&] {
             // The expected pieces are the path and the reason; the error number is passed along
             // but not looked for.
             return bounded_file::outcome{path, bounded_file::failure::system, why, EIO}.message();
         },
         {path, why}},
        {"not regular", [] { return bounded_file::not_regular_reason(); }, {}},
        {"too large", [] { return bounded_file::too_large_reason(70001); }, {"70001"}},
        {"missing", [&] { return bounded_file::missing_message(path); }, {path}},
        {"unreadable", [&] { return bounded_file::unreadable_message(path); }, {path}},
        {"not a picture", [&] { return decodeFailure(notPicture, 0); }, {notPicture}},
        {"no such frame", [&] { return decodeFailure(onePicture, 6); }, {onePicture, "1", "7"}},
        {"subtitle too long",
         [] { return SubtitleText::lengthRefusal(qint64(SubtitleText::max_length) + 1); },
         {QString::number(SubtitleText::max_length)}},
        {"program failed", [&] { return m::programFailed(name, why); }, {name, why}},
        {"program not packed", [&] { return m::programNotPacked(name, why); }, {name, why}},
        {"region refused", [&] { return m::regionRefused(name, why); }, {name, why}},
        {"region page", [&] { return m::regionPageTooLarge(name, 70001); }, {name, "70001"}},
        {"region too large", [&] { return m::regionTooLarge(name); }, {name}},
        {"characters too large", [&] { return m::regionCharactersTooLarge(name); }, {name}},
        {"no screen parameters", [] { return m::noScreenParameters(); }, {}},
        {"too many regions", [] { return m::tooManyRegions(); }, {}},
        {"too many parts", [] { return m::tooManyParts(70001, 70002); }, {"70001", "70002"}},
        {"speech too long", [] { return m::speechTooLong(); }, {}},
        {"cannot create", [&] { return m::cannotCreate(path); }, {path}},
        {"write failed", [&] { return m::writeFailed(path); }, {path}},
        {"length", [&] { return m::lengthMismatch(path); }, {path}},
        {"program file damaged", [&] { return m::programFileDamaged(path); }, {path}},
        {"document not saved", [&] { return rich_text_file::saveFailure(path); }, {path}},
        {"item path too long", [&] { return file_path_too_long(path); }, {path}},
        {"value out of range", [&] { return p::valueOutOfRange(name, 70001); }, {name, "70001"}},
        {"attribute text too long",
         [&] { return p::textTooLong(name, 70001, 70002); },
         {name, "70001", "70002"}},
        {"program limit", [] { return p::programLimitTaken(70001, 70002); }, {"70001", "70002"}},
        {"project item path", [] { return p::pathTooLong(70001, 70002); }, {"70001", "70002"}},
        {"region not shown", [&] { return p::regionNotShown(name); }, {name}},
        {"more not listed", [] { return p::moreNotListed(); }, {}},
        {"attribute missing", [&] { return p::attributeMissing(name); }, {name}},
        {"attribute invalid", [&] { return p::attributeInvalid(name, why); }, {name, why}},
        {"region without attributes", [&] { return p::regionWithoutAttributes(name); }, {name}},
        {"project not read whole", [&] { return p::notReadWhole(path); }, {path}},
        {"programs left out", [] { return p::programsLeftOut(70001); }, {"70001"}},
        {"regions left out", [] { return p::regionsLeftOut(70001); }, {"70001"}},
        {"files left out", [] { return p::filesLeftOut(70001); }, {"70001"}},
        {"values not taken", [] { return p::valuesNotTaken(70001); }, {"70001"}},
        {"see the log", [] { return p::seeTheLog(); }, {}},
        {"unwritable characters", [] { return p::unwritableCharacters(); }, {}},
    };

    // With the variable unset this becomes "/lang/", and the load assertion below ends the test
    // unless both files are found there.
    const QString folder = qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang/");
    const IniFile english(folder + QStringLiteral("English.ini"));
    const IniFile chinese(folder + QStringLiteral("Chinese.ini"));
    // Never loaded from a file, so every lookup misses and the builders fall back to their
    // built-in English.
    const IniFile none;
    ASSERT_TRUE(english.isLoaded() && chinese.isLoaded());
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        // Fresh for each line, so a missing key is reported under the line that asked for it.
        QSet<QString> keys;
        // The observer refers to this iteration's set, so it must be taken off before the set goes
        // out of scope.
        IniFile::setReadObserver([&keys](const IniFile&, const QString& section, const QString& key,
                                         const QString&) { keys.insert(section + u'|' + key); });
        translation::setLanguageFile(&english);
        const QString inEnglish = line.build();
        translation::setLanguageFile(&none);
        const QString builtInEnglish = line.build();
        translation::setLanguageFile(&chinese);
        const QString inChinese = line.build();
        // No language file selects the built-in Chinese. The reset also keeps the translation code
        // from holding a pointer to this test's local files.
        translation::setLanguageFile(nullptr);
        IniFile::setReadObserver({});
        const QString builtInChinese = line.build();

        // Without this, a line that never consults the language file would pass the loop below
        // with nothing checked.
        EXPECT_FALSE(keys.isEmpty());
        for (const QString& key : keys) {
            const QString section = key.section(u'|', 0, 0);
            // Takes everything after the first bar, so a key with a bar in it stays whole:
            // "Item|a|b" splits into "Item" and "a|b". A section name must not contain one.
            const QString entry = key.section(u'|', 1);
            EXPECT_TRUE(english.hasKey(section, entry)) << key.toStdString();
            EXPECT_TRUE(chinese.hasKey(section, entry)) << key.toStdString();
        }
        // Rewording a line therefore means changing the code and the language file together.
        EXPECT_EQ(inEnglish, builtInEnglish);
        EXPECT_EQ(inChinese, builtInChinese);
        for (const QString& text : {builtInEnglish, builtInChinese}) {
            EXPECT_FALSE(text.contains(placeholder)) << text.toStdString();
            for (const QString& piece : line.pieces)
                EXPECT_TRUE(text.contains(piece))
                    << text.toStdString() << " lacks " << piece.toStdString();
        }
        // Catches a text that falls back to the wrong language: English may hold no Han character,
        // Chinese needs at least one.
        EXPECT_FALSE(inEnglish.contains(han)) << inEnglish.toStdString();
        EXPECT_TRUE(builtInChinese.contains(han)) << builtInChinese.toStdString();
    }
}

// A line whose English and Chinese carry different placeholders shows "%2" to one operator
// and leaves out what the other is told.
TEST(RefusalLines, BothLanguageFilesCarryTheSameKeysAndPlaceholders) {
    const QString folder = qEnvironmentVariable("LED_PROGRAM_DIR") + QStringLiteral("/lang/");
    const IniFile english(folder + QStringLiteral("English.ini"));
    const IniFile chinese(folder + QStringLiteral("Chinese.ini"));
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    // Reduces a text to its set of placeholders, so languages may order or repeat them
    // differently: "%2 of %1, %2" gives {"%1", "%2"}.
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
            found << m.captured();
        found.sort();
        found.removeDuplicates();
        return found;
    };
    for (const char* section : {"Message", "Item", "Compile", "Document", "Picture"}) {
        SCOPED_TRACE(section);
        const QString name = QString::fromLatin1(section);
        const QStringList keys = english.keys(name);
        // List equality also compares order. It covers keys found only in the Chinese file, which
        // the loop over the English keys would not visit.
        EXPECT_EQ(keys, chinese.keys(name));
        for (const QString& key : keys) {
            EXPECT_EQ(placeholders(english.readString(name, key)),
                      placeholders(chinese.readString(name, key)))
                << key.toStdString();
        }
    }
}
