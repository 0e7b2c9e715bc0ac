/*
 * Builds the sentences shown when project data cannot be read, kept or written in full. Each
 * function hands a key with an English and a Chinese wording to one shared helper, then fills the
 * numbered markers of the wording that comes back. Nothing is stored between calls, and whether a
 * limit was broken is for the caller to decide.
 */
#include "project/project_messages.h"

#include "platform/translation.h"

namespace project_messages {

namespace {

// The key is read as Latin-1, so it must stay plain ASCII; the wordings are read as UTF-8, so the
// Chinese literals depend on this source being compiled as UTF-8. Markers are still unfilled in
// the result.
QString text(const char* key, const char* english, const char* chinese) {
    return translation::text(QStringLiteral("Message"), QString::fromLatin1(key),
                             QString::fromUtf8(english), QString::fromUtf8(chinese));
}

} // namespace

// Markers are matched by number, not position: the English wording names %2 first, yet %1 is still
// the attribute. Any wording must keep both, or a value is lost.
QString valueOutOfRange(const QString& attribute, qint64 value) {
    return text("ValueOutOfRange", "The value %2 of attribute %1 is out of range and was not taken",
                "属性 %1 的值 %2 超出范围, 未采用")
        .arg(attribute, QString::number(value));
}

// With a length of 300 and a longest of 255, the brackets read "300 characters, at most 255".
QString textTooLong(const QString& attribute, qint64 length, int longest) {
    return text("AttributeTextTooLong",
                "The text of attribute %1 is too long (%2 characters, at most %3) and was not "
                "taken",
                "属性 %1 的文字过长 (%2 个字符, 最多 %3 个), 未采用")
        .arg(attribute, QString::number(length), QString::number(longest));
}

// The numbers are turned into strings first because arg() with two integers would take the second
// as a field width and leave %2 unfilled. The attribute name is fixed inside both wordings, so a
// rename must change each.
QString programLimitTaken(qint64 value, int most) {
    return text("ProgramLimitOutOfRange",
                "The value %1 of attribute Screen_P_Max is out of range and was changed to %2",
                "属性 Screen_P_Max 的值 %1 超出范围, 改为 %2")
        .arg(QString::number(value), QString::number(most));
}

QString pathTooLong(qint64 length, int longest) {
    return text("ItemPathTooLong",
                "A file path is too long (%1 characters, at most %2): the file was left out",
                "文件路径过长 (%1 个字符, 最多 %2 个), 该文件已略去")
        .arg(QString::number(length), QString::number(longest));
}

QString regionNotShown(const QString& region) {
    return text("RegionNotShown", "Region %1 cannot be shown and was left out",
                "区域 %1 无法显示, 已略去")
        .arg(region);
}

QString moreNotListed() {
    return text("MoreNotListed", "The rest of what was not taken is not listed line by line",
                "其余未采用的内容不再逐条列出");
}

QString attributeMissing(const QString& attribute) {
    return text("AttributeMissing", "Attribute %1 is missing", "缺少属性 %1").arg(attribute);
}

// One arg() call fills both markers in a single pass, so a value that itself contains "%1" is
// shown as it stands.
QString attributeInvalid(const QString& attribute, const QString& value) {
    return text("AttributeInvalid", "The value \"%2\" of attribute %1 is not valid",
                "属性 %1 的值 \"%2\" 无效")
        .arg(attribute, value);
}

QString regionWithoutAttributes(const QString& region) {
    return text("RegionWithoutAttributes", "Region %1 has no attribute element",
                "区域 %1 缺少属性元素")
        .arg(region);
}

// Ends in a colon, so it needs the details to follow it.
QString notReadWhole(const QString& path) {
    return text("ProjectNotReadWhole",
                "Program file %1 was not read whole and is not saved over when closed:",
                "节目文件 %1 未完整读入, 关闭时不会保存到该文件:")
        .arg(path);
}

QString programsLeftOut(int count) {
    return text("ProgramsLeftOut", "%1 programs past the limit were left out",
                "超出数量限制的节目 %1 个已略去")
        .arg(count);
}

QString regionsLeftOut(int count) {
    return text("RegionsLeftOut", "%1 regions were left out", "区域 %1 个已略去").arg(count);
}

QString filesLeftOut(int count) {
    return text("FilesLeftOut", "%1 files were left out", "文件 %1 个已略去").arg(count);
}

QString valuesNotTaken(int count) {
    return text("ValuesNotTaken", "%1 attribute values too long or out of range were not taken",
                "过长或超出范围的属性值 %1 个未采用")
        .arg(count);
}

// Names a menu and window in words, which must match their visible titles.
QString seeTheLog() {
    return text("SeeTheLog", "See the prompt window of the View menu for every line",
                "详见\"视图\"菜单中的\"提示信息\"");
}

QString unwritableCharacters() {
    return text("UnwritableCharacters",
                "The project holds characters that cannot be written to a file",
                "项目含有无法写入文件的字符");
}

} // namespace project_messages
