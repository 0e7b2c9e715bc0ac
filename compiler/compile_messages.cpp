/*
 * Builds the wording of compile failures from an English and a Chinese template, which one helper
 * passes to the translation lookup under a key. Values are filled in only after the lookup, so
 * every translated template needs the same %1 and %2 markers. Reasons are worded as fragments or
 * sentences that a program's line can take in as its %2.
 */
#include "compiler/compile_messages.h"

#include "platform/translation.h"

namespace compile_messages {

namespace {

// The key must stay within Latin-1, while both texts are read as UTF-8, which the Chinese literals
// need. The markers come back unfilled.
QString text(const char* key, const char* english, const char* chinese) {
    return translation::text(QStringLiteral("Compile"), QString::fromLatin1(key),
                             QString::fromUtf8(english), QString::fromUtf8(chinese));
}

} // namespace

// Both values go into one arg call, which replaces the markers in a single pass. With chained
// calls, a program named "%2" would have its own name replaced by the reason.
QString programFailed(const QString& programName, const QString& reason) {
    return text("ProgramFailed", "Program [ %1 ] could not be compiled: %2",
                "节目 [ %1 ] 生成失败: %2")
        .arg(programName, reason);
}

QString programNotPacked(const QString& programName, const QString& reason) {
    return text("ProgramNotPacked", "Program [ %1 ] could not be packed: %2",
                "节目 [ %1 ] 打包失败: %2")
        .arg(programName, reason);
}

QString regionRefused(const QString& regionName, const QString& why) {
    return text("RegionRefused", "Region [ %1 ]: %2", "区域 [ %1 ] %2").arg(regionName, why);
}

// The number is turned into a string first so that it can share the single-pass arg call with the
// region name, which may itself contain a marker.
QString regionPageTooLarge(const QString& regionName, qint64 bufferBytes) {
    return text("RegionPageTooLarge",
                "Region [ %1 ] is too large: a page takes more than %2 bytes, and it cannot "
                "be compiled!",
                "区域 [ %1 ] 太大,一页超过 %2 字节,无法生成!")
        .arg(regionName, QString::number(bufferBytes));
}

QString regionTooLarge(const QString& regionName) {
    return text("RegionTooLarge", "Region [ %1 ] is too large and cannot be compiled!",
                "区域 [ %1 ] 太大,无法生成!")
        .arg(regionName);
}

QString regionCharactersTooLarge(const QString& regionName) {
    return text("RegionCharactersTooLarge",
                "The characters of region [ %1 ] are too large and cannot be compiled!",
                "区域 [ %1 ] 的字符太大,无法生成!")
        .arg(regionName);
}

QString noScreenParameters() {
    return text("NoScreenParameters", "there are no screen parameters", "没有屏幕参数");
}

QString tooManyRegions() {
    return text("TooManyRegions", "too many regions", "分区太多");
}

// Chaining is harmless here because digits can't form a marker: 300 and 256 give "300 files, more
// than 256".
QString tooManyParts(int parts, int mostParts) {
    return text("TooManyParts", "%1 files, more than %2", "共 %1 个文件,超过 %2 个")
        .arg(parts)
        .arg(mostParts);
}

QString speechTooLong() {
    return text("SpeechTooLong", "The text to be read aloud is too long!", "语音文字太长!");
}

QString cannotCreate(const QString& path) {
    return text("CannotCreate", "cannot create %1", "无法创建 %1").arg(path);
}

QString writeFailed(const QString& what) {
    return text("WriteFailed", "writing failed: %1", "写入失败: %1").arg(what);
}

QString lengthMismatch(const QString& path) {
    return text("LengthMismatch", "the file's length is not the one written: %1",
                "文件长度不符: %1")
        .arg(path);
}

QString programFileDamaged(const QString& path) {
    return text("ProgramFileDamaged", "the program file is damaged: %1", "节目文件已损坏: %1")
        .arg(path);
}

} // namespace compile_messages
