/*
 * Feeds the recordset reader XML from memory and from files, and checks that it yields either a
 * complete list or an error with no terminals. One hand-written document with two rows is the
 * valid sample; its first row sets every field, the second almost none. Many refused inputs are
 * made from it by a small text replacement, so they differ from accepted input in one respect. The
 * last test goes through readFile(), where the file itself is refused before its content matters.
 */
#include "cluster/db/terminal_recordset.h"

#include "cluster/support/terminal_record_printer.h"
#include "support/hostile_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A recordset as a server writes it, by hand: a schema with the fields (and one of the
// server's own), two rows; the second leaves most fields out.
const char* const two_terminals = R"(<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'
	xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'
	xmlns:rs='urn:schemas-microsoft-com:rowset'
	xmlns:z='#RowsetSchema'>
<s:Schema id='RowsetSchema'>
	<s:ElementType name='row' content='eltOnly' rs:updatable='true'>
		<s:AttributeType name='ID' rs:number='1'><s:datatype dt:type='int' dt:maxLength='4'/></s:AttributeType>
		<s:AttributeType name='Alias' rs:number='2'><s:datatype dt:type='string' dt:maxLength='50'/></s:AttributeType>
		<s:AttributeType name='Status' rs:number='3'><s:datatype dt:type='string'/></s:AttributeType>
		<s:AttributeType name='Owner' rs:number='4'><s:datatype dt:type='string'/></s:AttributeType>
		<s:AttributeType name='LoginTime' rs:number='5'><s:datatype dt:type='dateTime'/></s:AttributeType>
		<s:AttributeType name='LogoutTime' rs:number='6'><s:datatype dt:type='dateTime'/></s:AttributeType>
		<s:AttributeType name='SendBytes' rs:number='7'><s:datatype dt:type='int'/></s:AttributeType>
		<s:AttributeType name='ReceiveBytes' rs:number='8'><s:datatype dt:type='int'/></s:AttributeType>
		<s:AttributeType name='IP' rs:number='9'><s:datatype dt:type='string'/></s:AttributeType>
		<s:AttributeType name='SN' rs:number='10'><s:datatype dt:type='string'/></s:AttributeType>
		<s:AttributeType name='ComPos' rs:number='11'><s:datatype dt:type='int'/></s:AttributeType>
		<s:AttributeType name='ComFile' rs:number='12'><s:datatype dt:type='string'/></s:AttributeType>
		<s:AttributeType name='Progress' rs:number='13'><s:datatype dt:type='int'/></s:AttributeType>
		<s:AttributeType name='ComCounts' rs:number='14'><s:datatype dt:type='int'/></s:AttributeType>
		<s:AttributeType name='Firmware' rs:number='15'><s:datatype dt:type='string'/></s:AttributeType>
		<s:extends type='rs:rowbase'/>
	</s:ElementType>
</s:Schema>
<rs:data>
	<z:row ID='12' Alias='站台&apos;1' Status='在线' Owner='北区' LoginTime='2013-03-01T08:30:00'
		 LogoutTime='2013-02-28T18:00:05' SendBytes='4294967296' ReceiveBytes='77' IP='10.1.0.12'
		 SN='SN000012' ComPos='3' ComFile='prg1.prz' Progress='50' ComCounts='2' Firmware='V1'/>
	<z:row ID='7' Status=''/>
</rs:data>
</xml>)";

// The sample also declares and sets Firmware, which terminal_record has no place for; the reader
// must pass over it without failing.
TEST(TerminalRecordset, ReadsEveryFieldAndTakesAMissingOneForNull) {
    const terminal_recordset set = terminal_recordset::read(two_terminals);
    ASSERT_TRUE(set.ok) << qPrintable(set.error);
    ASSERT_EQ(set.terminals.size(), 2);
    const terminal_record& a = set.terminals[0];
    EXPECT_EQ(a.id, 12);
    // The XML holds the apostrophe as an entity, because the attribute is itself quoted with
    // apostrophes; the reader must give back the plain character.
    EXPECT_EQ(a.alias, QStringLiteral("站台'1"));
    EXPECT_EQ(a.status, QStringLiteral("在线"));
    EXPECT_EQ(a.owner, QStringLiteral("北区"));
    EXPECT_EQ(a.login_time, QDateTime(QDate(2013, 3, 1), QTime(8, 30)));
    EXPECT_EQ(a.logout_time, QDateTime(QDate(2013, 2, 28), QTime(18, 0, 5)));
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number holds, so the
    // count must be read as 64 bits although the schema calls it int.
    EXPECT_EQ(a.send_bytes, 4294967296LL);
    EXPECT_EQ(a.receive_bytes, 77);
    EXPECT_EQ(a.ip, QStringLiteral("10.1.0.12"));
    EXPECT_EQ(a.sn, QStringLiteral("SN000012"));
    EXPECT_EQ(a.com_pos, 3);
    EXPECT_EQ(a.com_file, QStringLiteral("prg1.prz"));
    EXPECT_EQ(a.progress, 50);
    EXPECT_EQ(a.com_counts, 2);

    terminal_record b;
    b.id = 7;
    // Status is present but empty, which is a value and not null. The fields left untouched in b
    // stand for the attributes the row does not have.
    b.status = QString();
    EXPECT_EQ(set.terminals[1], b);
}

TEST(TerminalRecordset, AnythingElseIsRefusedWhole) {
    const QByteArray good(two_terminals);
    struct refused_case {
        const char* name;
        QByteArray xml;
    };
    // Changes a copy, so the sample stays valid for the next case. QByteArray::replace() changes
    // all occurrences, and text that is not found leaves the sample as it was, which would make
    // the case fail as accepted.
    auto replaced = [&good](const char* from, const char* to) {
        QByteArray x = good;
        return x.replace(from, to);
    };
    // The replacements keep the XML well formed where the structure is at issue: "another root"
    // renames both tags, so the name is refused and not the syntax. "Cut short" drops 20 bytes,
    // which are the end of the second row and both closing tags.
    const refused_case cases[] = {
        {"not XML", "ID,Alias\n1,a\n"},
        {"empty", ""},
        {"cut short", good.left(good.size() - 20)},
        {"another root", replaced("<xml ", "<list ").replace("</xml>", "</list>")},
        {"no schema", replaced("s:Schema", "s:Other")},
        {"undeclared field", replaced("ComCounts='2'", "ComCounts='2' Secret='x'")},
        {"ID not a number", replaced("ID='7'", "ID='seven'")},
        {"count not a number", replaced("Progress='50'", "Progress='half'")},
        {"time not a time", replaced("2013-03-01T08:30:00", "yesterday")},
        {"row without ID", replaced("ID='7' ", "")},
        {"row outside the data", replaced("</rs:data>", "</rs:data><z:row ID='9'/>")},
        {"something else among the rows", replaced("<rs:data>", "<rs:data><other/>")},
        {"element inside a row", replaced("Status=''/>", "Status=''><z:row ID='1'/></z:row>")},
        {"document type with entities",
         QByteArray("<!DOCTYPE xml [<!ENTITY a 'aaaaaaaa'>]>") + good},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.name);
        const terminal_recordset set = terminal_recordset::read(c.xml);
        EXPECT_FALSE(set.ok);
        EXPECT_FALSE(set.error.isEmpty());
        // A bad second row must also discard the good first one: with ID='seven', terminal 12 has
        // been read without fault, yet none is returned.
        EXPECT_TRUE(set.terminals.isEmpty());
    }
}

} // namespace

// A list file that is no file to read (a pipe, a device, a file larger than any list) is
// refused at once, naming the file and the reason.
TEST(TerminalRecordset, WhatIsNoListFileIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xml"));
    // The reader's own bound is passed in, so the oversized file follows the constant if that is
    // changed.
    for (const HostileFile& hostile : hostile_files(terminal_recordset::max_file_bytes)) {
        SCOPED_TRACE(hostile.what);
        ASSERT_TRUE(hostile.make(path));
        const FilePermissionsHeld permissions;
        // Both guards stay alive to the end of the iteration, so they cover the read and the
        // removal of the file.
        const ReturnsWithin returns(10, QString::fromLatin1(hostile.what));
        const terminal_recordset set = terminal_recordset::readFile(path);
        EXPECT_FALSE(set.ok);
        EXPECT_EQ(set.error, QStringLiteral("文件无法读取: %1 (%2)").arg(path, hostile.reason));
        remove_hostile_file(path);
    }
}
