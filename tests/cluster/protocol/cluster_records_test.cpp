/*
 * Pins the byte layout of the cluster records from both sides. Builders are compared with whole
 * expected records, so a stray byte in a reserved area fails as surely as a wrong field, while
 * parsers are fed records laid out by hand and read back field by field. Builders and parsers that
 * can refuse input return an empty result, which the tests see as false. The last test applies the
 * same idea to file names: each is either reduced to a path inside one folder or refused.
 */
#include "cluster/protocol/cluster_records.h"
#include "cluster/protocol/server_file_name.h"

#include "link/support/byte_list.h"

#include <gtest/gtest.h>

namespace {

// A record of `size` zero bytes with the given bytes laid in at their offsets.
QByteArray record_of(qsizetype size, std::initializer_list<std::pair<int, QByteArray>> fields) {
    // Each replace below swaps out as many bytes as it lays in, so the record keeps its size as
    // long as every field ends within it.
    QByteArray r(size, '\0');
    for (const auto& [offset, bytes] : fields)
        r.replace(offset, bytes.size(), bytes);
    return r;
}

// n UTF-16LE units of the letter 'x'.
QByteArray x_units(int n) {
    QByteArray b;
    // The length 2 is passed because the zero byte of each unit would otherwise end the C string
    // after the 'x'.
    for (int i = 0; i < n; ++i)
        b.append("x\0", 2);
    return b;
}

TEST(ClusterRecords, CommandRecordCarriesTheCodeThenTwoZeroFields) {
    EXPECT_EQ(command_record(cluster_command::login),
              byte_list({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(command_record(cluster_command::commit_command),
              byte_list({9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ClusterRecords, LoginRecordHoldsUserAndPasswordAsUtf16AfterFortyReservedBytes) {
    // "ab" at 40; "中1" (U+4E2D, '1') at 104; every other byte 0.
    const QByteArray expected = record_of(
        168, {{40, byte_list({0x61, 0, 0x62, 0})}, {104, byte_list({0x2D, 0x4E, 0x31, 0})}});
    EXPECT_EQ(login_record(QStringLiteral("ab"), QStringLiteral("中1")), expected);

    // 31 units and the terminator fill the field; 32 units do not fit.
    const QString longest(31, QLatin1Char('x'));
    // 31 units take bytes 40 to 101 and the terminator 102 and 103, right up to the password at
    // 104. One more unit would leave no room for the terminator.
    EXPECT_EQ(login_record(longest, QString()), record_of(168, {{40, x_units(31)}}));
    EXPECT_FALSE(login_record(QString(32, QLatin1Char('x')), QString()));
    EXPECT_FALSE(login_record(QString(), QString(32, QLatin1Char('x'))));
    // Three units would fit, so it is the zero unit inside the name that is refused: a reader
    // would take it for the terminator and see only "a".
    EXPECT_FALSE(login_record(QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QString()));
}

TEST(ClusterRecords, TimeRecordIsSixLittleEndianNumbers) {
    // The low byte comes first: 2013 is 0x07DD, stored as DD 07 00 00.
    const cluster_time t{2013, 1, 5, 10, 0, 59};
    EXPECT_EQ(time_record(t), byte_list({0xDD, 0x07, 0, 0, 1, 0, 0, 0, 5,  0, 0, 0,
                                         10,   0,    0, 0, 0, 0, 0, 0, 59, 0, 0, 0}));
    // Without a stored time every part takes its default: 2012-12-29 11:20:34.
    EXPECT_EQ(time_record(cluster_time{}), byte_list({0xDC, 0x07, 0, 0, 12, 0, 0, 0, 29, 0, 0, 0,
                                                      11,   0,    0, 0, 20, 0, 0, 0, 34, 0, 0, 0}));
}

TEST(ClusterRecords, TimeFromStoredTextKeepsTheDefaultOfEveryMissingPart) {
    struct time_case {
        const char* text;
        cluster_time expected;
    };
    // A date alone keeps the default time of day, while empty or unreadable text gives the
    // complete default instead of an error.
    const time_case cases[] = {
        {"2013-03-01 09:59:57", {2013, 3, 1, 9, 59, 57}},
        {"2013-03-01", {2013, 3, 1, 11, 20, 34}},
        {"", {}},
        {"never", {}},
    };
    for (const time_case& c : cases) {
        SCOPED_TRACE(c.text);
        const cluster_time t = cluster_time::fromText(QString::fromUtf8(c.text));
        EXPECT_EQ(time_record(t), time_record(c.expected));
    }
}

TEST(ClusterRecords, UploadHeaderHoldsTargetNameAndSize) {
    // "t" at 0, "p.z" at 256, 2500 = 0x09C4 at 512, reserved 516..523 zero.
    const QByteArray expected = record_of(524, {{0, byte_list({'t', 0})},
                                                {256, byte_list({'p', 0, '.', 0, 'z', 0})},
                                                {512, byte_list({0xC4, 0x09, 0, 0})}});
    EXPECT_EQ(upload_header(QStringLiteral("t"), QStringLiteral("p.z"), 2500), expected);
    // 127 units fit a 128-unit field, 128 do not; a negative size is no size.
    EXPECT_TRUE(upload_header(QString(127, QLatin1Char('x')), QStringLiteral("f"), 0));
    EXPECT_FALSE(upload_header(QString(128, QLatin1Char('x')), QStringLiteral("f"), 0));
    // The second name has the same limit: its 256 bytes end at 512, where the size begins.
    EXPECT_FALSE(upload_header(QStringLiteral("t"), QString(128, QLatin1Char('x')), 0));
    EXPECT_FALSE(upload_header(QStringLiteral("t"), QStringLiteral("f"), -1));
}

TEST(ClusterRecords, LoginReplyFieldsAreReadAtTheirOffsets) {
    // Status 1, level 255, location "/p", groups "北区,南" (U+5317 U+533A ',' U+5357), other
    // information filling its whole field without a terminator.
    const QByteArray reply =
        record_of(1544, {{0, byte_list({1, 0, 0, 0})},
                         {4, byte_list({0xFF, 0, 0, 0})},
                         {8, byte_list({'/', 0, 'p', 0})},
                         {520, byte_list({0x17, 0x53, 0x3A, 0x53, 0x2C, 0, 0x57, 0x53})},
                         {1032, x_units(256)}});
    const auto parsed = login_reply::parse(reply);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->status, 1);
    EXPECT_EQ(parsed->level, 255);
    EXPECT_EQ(parsed->program_location, QStringLiteral("/p"));
    // The groups stay one string with the comma in it; parsing does not split them.
    EXPECT_EQ(parsed->terminal_groups, QStringLiteral("北区,南"));
    // 256 units fill bytes 1032 to 1543, the end of the record, so reading must stop at the
    // field's end when no terminator turns up.
    EXPECT_EQ(parsed->other_information, QString(256, QLatin1Char('x')));

    // The level is signed: four FF bytes read as -1, not as 4294967295.
    EXPECT_EQ(
        login_reply::parse(record_of(1544, {{4, byte_list({0xFF, 0xFF, 0xFF, 0xFF})}}))->level, -1);
    // Only exactly 1544 bytes parse; one byte fewer or one more is refused.
    EXPECT_FALSE(login_reply::parse(reply.left(1543)));
    EXPECT_FALSE(login_reply::parse(reply + '\0'));
}

TEST(ClusterRecords, FileHeaderKeepsItsBytesAndTellsAnUnterminatedName) {
    const QByteArray header = record_of(268, {{0, byte_list({'a', 0, '.', 0, 'x', 0})},
                                              {256, byte_list({0x01, 0x04, 0, 0})},
                                              {260, byte_list({1, 2, 3, 4, 5, 6, 7, 8})}});
    const auto parsed = file_header::parse(header);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->name, QStringLiteral("a.x"));
    EXPECT_TRUE(parsed->name_terminated);
    // 01 04 00 00 is 0x0401, which is 1025.
    EXPECT_EQ(parsed->size, 1025);
    EXPECT_EQ(parsed->bytes, header);

    const auto unterminated =
        file_header::parse(record_of(268, {{0, x_units(128)}, {256, byte_list({0, 0, 0, 0x80})}}));
    ASSERT_TRUE(unterminated);
    // 128 units leave no room for a terminator in the 256-byte field. The header still parses, so
    // a caller has to look at this flag to tell such a name from a complete one.
    EXPECT_FALSE(unterminated->name_terminated);
    EXPECT_EQ(unterminated->name.size(), 128);
    // 0x80000000 comes back as the lowest negative number: parsing doesn't reject a negative size,
    // so that check is left to the caller.
    EXPECT_EQ(unterminated->size, std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(file_header::parse(header.left(267)));
}

TEST(ServerFileName, ANameIsReducedToItsBaseNameInsideTheFolder) {
    struct name_case {
        const char* given;
        const char* stored; // nullptr: refused
    };
    // Both '/' and '\' separate folders, and only what follows the last one counts. "list.xml/"
    // leaves nothing and "a/." leaves ".", so both are refused, as is a name with a line break.
    const name_case cases[] = {
        {"dtu_list.xml", "dtu_list.xml"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/evil", "evil"},
        {"..\\..\\Windows\\win.ini", "win.ini"},
        {"C:\\data\\list.xml", "list.xml"},
        {"list.xml/", nullptr},
        {"..", nullptr},
        {"a/.", nullptr},
        {"", nullptr},
        {"bad\nname", nullptr},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.given);
        const auto path =
            server_file_name::inside(QStringLiteral("/p/tmp/"), QString::fromUtf8(c.given));
        if (!c.stored) {
            EXPECT_FALSE(path);
            continue;
        }
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, QStringLiteral("/p/tmp/") + QString::fromUtf8(c.stored));
    }
}

} // namespace
