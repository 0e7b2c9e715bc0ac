/*
 * Feeds INI text to IniFile, as bytes or through files in a temporary folder, and checks what
 * lookups return and what is written back. A lookup goes by the first section and the first key of
 * a name, whatever their case. A write shows in lookups and in toBytes() at once, and save() then
 * puts the lines on disk. The free functions in ini read one value, or write and save one, in a
 * single call. The last tests deal with overlong values, large files read repeatedly and files
 * that are refused.
 */
#include "platform/ini_file.h"
#include "platform/text_codec.h"
#include "support/hostile_files.h"
#include "support/recording_log_sink.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

TEST(IniFile, ReadsWithWindowsProfileRules) {
    IniFile ini;
    // Blanks around a key and its value are dropped, then one pair of quotes around the value. A
    // line splits at its first equals sign, so eq=a=b gives a=b, and of two lines with the same
    // key the first counts.
    ini.loadBytes("; comment\r\n"
                  "[Setting]\r\n"
                  "  Auto Clear  =  1  \r\n"
                  "title = \"quoted value\"\r\n"
                  "dup=first\r\n"
                  "dup=second\r\n"
                  "eq=a=b\r\n"
                  "[setting]\r\n"
                  "late=ignored\r\n");
    EXPECT_EQ(ini.readString("SETTING", "auto clear"), "1");
    EXPECT_EQ(ini.readString("setting", "TITLE"), "quoted value");
    EXPECT_EQ(ini.readString("setting", "dup"), "first");
    EXPECT_EQ(ini.readString("setting", "eq"), "a=b");
    // The first section of a name is the one that is read.
    EXPECT_EQ(ini.readString("setting", "late", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("missing", "x", "dflt"), "dflt");
}

TEST(IniFile, IntegersFallBackToDefaultOnNonNumbers) {
    IniFile ini;
    // Blanks around a number do no harm, but the whole text has to be a decimal number that fits:
    // 0x10 gives neither 16 nor 0, and 99999999999, beyond the 2147483647 of an int, is not cut
    // down to fit. Each of these gives the caller's default, as an empty value does.
    ini.loadBytes("[m]\nprg=abc\np= 7 \nneg=-3\nempty=\nhex=0x10\nbig=99999999999\n");
    EXPECT_EQ(ini.readInteger("m", "prg", 6), 6);
    EXPECT_EQ(ini.readInteger("m", "p", 3), 7);
    EXPECT_EQ(ini.readInteger("m", "neg", 0), -3);
    EXPECT_EQ(ini.readInteger("m", "empty", 5), 5);
    EXPECT_EQ(ini.readInteger("m", "hex", 1), 1);
    EXPECT_EQ(ini.readInteger("m", "big", 2), 2);
    EXPECT_EQ(ini.readInteger("m", "missing", 4), 4);
    // The value is 7, so true is not limited to 1.
    EXPECT_TRUE(ini.readBool("m", "p", false));
}

TEST(IniFile, DecodesBomUtf8AndGbk) {
    const QString chinese = QStringLiteral("通用P10单红");
    // One section and one Chinese value in four encodings. The utf8 and gbk cases carry no byte
    // order mark, so only their bytes can tell them apart. UTF-16 takes two bytes for each QChar,
    // hence size() * 2.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf8", ("[TYPE]\ndefault moudle=" + chinese.toUtf8())},
        {"utf8 bom", "\xEF\xBB\xBF[TYPE]\ndefault moudle=" + chinese.toUtf8()},
        {"gbk", "[TYPE]\ndefault moudle=" + text_codec::toAnsi(chinese)},
        {"utf16le bom",
         QByteArray("\xFF\xFE", 2) +
             QByteArray(reinterpret_cast<const char*>(
                            (QStringLiteral("[TYPE]\ndefault moudle=") + chinese).utf16()),
                        (QStringLiteral("[TYPE]\ndefault moudle=") + chinese).size() * 2)},
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.loadBytes(c.bytes);
        EXPECT_EQ(ini.readString("type", "DEFAULT MOUDLE"), chinese) << c.name;
    }
}

TEST(IniFile, WriteKeepsEveryOtherLine) {
    TempProgramFolder folder;
    const QString path = folder.write("config.cfg", "; keep me\r\n"
                                                    "[other]\r\n"
                                                    "x = 1\r\n"
                                                    "\r\n"
                                                    "[setting]\r\n"
                                                    "Auto Clear = 0\r\n"
                                                    "language=English&\r\n"
                                                    "\r\n"
                                                    "[tail]\r\n"
                                                    "y=2\r\n");
    IniFile ini(path);
    // The key is found without regard to case but keeps the spelling it has in the file; the
    // blanks around its equals sign go, so "Auto Clear = 0" becomes "Auto Clear=1".
    ini.writeString("SETTING", "auto clear", "1");
    // A new key goes after the last entry of its section, before the blank line that parts it from
    // [tail].
    ini.writeString("setting", "last_prj", "/tmp/a b.led");
    // A new section goes to the end of the file, with a blank line before it.
    ini.writeString("new section", "key with blanks", "v");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(folder.read("config.cfg"), QByteArray("; keep me\r\n"
                                                    "[other]\r\n"
                                                    "x = 1\r\n"
                                                    "\r\n"
                                                    "[setting]\r\n"
                                                    "Auto Clear=1\r\n"
                                                    "language=English&\r\n"
                                                    "last_prj=/tmp/a b.led\r\n"
                                                    "\r\n"
                                                    "[tail]\r\n"
                                                    "y=2\r\n"
                                                    "\r\n"
                                                    "[new section]\r\n"
                                                    "key with blanks=v\r\n"));
    IniFile reread(path);
    EXPECT_EQ(reread.readString("setting", "LAST_PRJ"), "/tmp/a b.led");
    EXPECT_EQ(reread.readString("New Section", "Key With Blanks"), "v");
}

TEST(IniFile, WritesUtf8AfterReadingGbk) {
    TempProgramFolder folder;
    const QString path = folder.write(
        "lang.ini", "[menu]\nLanguage=" + text_codec::toAnsi(QStringLiteral("语言&")) + "\n");
    IniFile ini(path);
    ini.writeString("menu", "Other", QStringLiteral("中文"));
    ASSERT_TRUE(ini.save());
    // The whole file turns to UTF-8, the untouched Language line too; a file of mixed encodings
    // could not be decoded again. The added line ends in a bare line feed like the others.
    EXPECT_EQ(folder.read("lang.ini"),
              QStringLiteral("[menu]\nLanguage=语言&\nOther=中文\n").toUtf8());
}

TEST(IniFile, MissingFileReadsDefaultsAndCreatesOnWrite) {
    TempProgramFolder folder;
    EXPECT_EQ(ini::readInteger(folder.file("none.cfg"), "s", "k", 42), 42);
    // With no line to take the ending from, a new file gets CR LF, and no blank line before its
    // first section.
    ASSERT_TRUE(ini::writeString(folder.file("none.cfg"), "setting", "auto close", "1"));
    EXPECT_EQ(folder.read("none.cfg"), QByteArray("[setting]\r\nauto close=1\r\n"));
}

TEST(IniFile, UnwritableTargetIsReported) {
    TempProgramFolder folder;
    // Only the file is created on a write, not the folders above it.
    EXPECT_FALSE(ini::writeString(folder.file("no/such/folder/x.cfg"), "s", "k", "v"));
}

// The lookups follow every write at once, whichever section it goes to, the first section
// of a name still the only one read; a copy taken before, and the same file read again,
// keep what the file held.
TEST(IniFile, LookupsFollowWritesAndCopiesKeepWhatTheyHad) {
    // [A] and [a] are the same name to a lookup, so late in the second one must stay hidden before
    // and after the writes.
    const QByteArray bytes = "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n[a]\r\nlate=3\r\n";
    IniFile ini;
    ini.loadBytes(bytes);
    // This lookup comes before the writes on purpose: anything remembered from it must not hide
    // the new values below.
    ASSERT_EQ(ini.readString("a", "K"), "1");
    const IniFile copy = ini;
    ini.writeString("A", "new", "n");
    ini.writeString("b", "K", "22");
    ini.writeString("C", "k", "3");
    EXPECT_EQ(ini.readString("A", "NEW"), "n");
    EXPECT_EQ(ini.readString("a", "k"), "1");
    EXPECT_EQ(ini.readString("B", "k"), "22");
    EXPECT_EQ(ini.readString("c", "K"), "3");
    EXPECT_EQ(ini.readString("A", "late", "-"), "-");
    EXPECT_EQ(ini.toBytes(),
              QByteArray("[A]\r\nk=1\r\nnew=n\r\n\r\n[B]\r\nk=22\r\n[a]\r\nlate=3\r\n"
                         "\r\n[C]\r\nk=3\r\n"));
    IniFile again;
    again.loadBytes(bytes);
    // The cast gives both pointers one type, without which the braced list would not compile.
    for (const IniFile* unwritten : {&copy, static_cast<const IniFile*>(&again)}) {
        EXPECT_EQ(unwritten->readString("B", "k"), "2");
        EXPECT_EQ(unwritten->readString("A", "new", "-"), "-");
        EXPECT_EQ(unwritten->toBytes(), bytes);
    }
}

// A value too long to show (a title of megabytes breaks the display connection) reads as
// absent; the file is said once, however many such values it holds and however often it is
// read.
TEST(IniFile, ValuesTooLongToShowReadAsAbsentAndAreSaidOnce) {
    TempProgramFolder folder;
    RecordingLogSink log;
    const QByteArray longest(IniFile::max_value_length, 'x');
    const auto entry = [](const char* key, const QByteArray& value) {
        return QByteArray(key) + "=" + value + "\r\n";
    };
    // The limit applies to the value as it is returned. File is exactly at the limit; Quoted is
    // two characters longer in the file but fits once its quotes are gone. Open is one character
    // over, and Exit is still two over after its blanks are dropped.
    const QString path = folder.write(
        "lang.ini", "[menu]\r\n" + entry("File", longest) + entry("Quoted", '"' + longest + '"') +
                        entry("Open", longest + "y") + entry("Exit", " " + longest + "yz "));
    const IniFile ini(path);
    EXPECT_EQ(ini.readString("menu", "File", "File"), QString::fromLatin1(longest));
    EXPECT_EQ(ini.readString("menu", "Quoted", "Quoted"), QString::fromLatin1(longest));
    EXPECT_EQ(ini.readString("menu", "Open", "Open"), "Open");
    EXPECT_EQ(ini.readString("menu", "Exit", "Exit"), "Exit");
    // A second object reads the same file again and must not add a second message.
    EXPECT_EQ(IniFile(path).readString("menu", "Open", "Open"), "Open");
    ASSERT_EQ(log.messages.size(), 1);
    EXPECT_TRUE(log.messages[0].contains(path));
}

// A large file read last is kept, not read again while it stays as it was; once written
// again it is read again, even at the same size.
TEST(IniFile, ALargeFileWrittenAgainIsReadAgain) {
    TempProgramFolder folder;
    // The comment line of 1 << 20 = 1048576 bytes is what makes the file large.
    const QString path =
        folder.write("big.ini", "[s]\r\nk=1\r\n;" + QByteArray(1 << 20, 'x') + "\r\n");
    EXPECT_EQ(IniFile(path).readString("s", "k"), "1");
    IniFile written(path);
    // Replacing 1 by 2 leaves the length as it was, so the size alone cannot show that the file
    // changed.
    written.writeString("s", "k", "2");
    ASSERT_TRUE(written.save());
    EXPECT_EQ(IniFile(path).readString("s", "k"), "2");
}

// A settings, language or controller file that is no file to read (a pipe, a device, a file
// far larger than any of its kind) is refused at once, never written over, and the log says
// which and why once.
TEST(IniFile, WhatIsNoIniFileIsRefusedAtOnceAndSaidOnce) {
    TempProgramFolder folder;
    RecordingLogSink log;
    int n = 0;
    for (const HostileFile& hostile : hostile_files(IniFile::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        // Each case has a path of its own, as a file is reported only once.
        const QString path = folder.file(QStringLiteral("lang%1.ini").arg(++n));
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        IniFile ini(path);
        EXPECT_TRUE(ini.unreadable());
        EXPECT_EQ(ini.unreadableReason(), hostile.reason);
        EXPECT_EQ(ini.readString("menu", "File", "File"), "File");
        // The write itself reports nothing; it is save() that has to refuse, so that the file is
        // not replaced.
        ini.writeString("menu", "File", "written");
        EXPECT_FALSE(ini.save());
        // Opening the path a second time gives the default again, and the count below shows that
        // it logged nothing more.
        EXPECT_EQ(IniFile(path).readString("menu", "File", "File"), "File");
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_EQ(log.lines.last().colour, log_colour::red);
        EXPECT_EQ(log.lines.last().text,
                  QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));
        // The next case then counts only its own message.
        log.lines.clear();
        remove_hostile_file(path);
    }
}
