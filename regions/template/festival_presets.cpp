/*
 * Holds the preset festivals as ready-made list lines with their menu captions, and appends lines
 * to a list's text within a size limit. A preset's date is month and day as two hexadecimal bytes:
 * 0x0C19 is month 12, day 25.
 */
#include "regions/template/festival_presets.h"

#include "model/tables.h"

const festival_preset festival_presets[festival_preset_count] = {
    {u"1|?|0x0101|?|春节", u"正月初一 ( 春节 )&"},
    {u"1|?|0x010F|?|元宵节", u"正月十五 ( 元宵节 )&"},
    {u"1|?|0x0505|?|端午节", u"五月初五 ( 端午节 )&"},
    {u"1|?|0x0707|?|七夕", u"七月初七 ( 七夕 )&"},
    {u"1|?|0x080F|?|中秋节", u"八月十五 ( 中秋节 )&"},
    {u"1|?|0x0909|?|重阳节", u"九月初九 ( 重阳节 )&"},
    {u"1|?|0x0C08|?|腊八节", u"腊月初八 ( 腊八节 )&"},
    {u"0|?|0x0101|?|元旦", u"1月1日 ( 元旦 )& "},
    {u"0|?|0x020E|?|情人节", u"2月14日 ( 情人节 )& "},
    {u"0|?|0x0308|?|妇女节", u"3月8日 ( 国际妇女节 )& "},
    {u"0|?|0x0401|?|愚人节", u"4月1日 ( 愚人节 )& "},
    {u"0|?|0x0601|?|儿童节", u"6月1日 ( 国际儿童节 )& "},
    {u"0|?|0x090A|?|教师节", u"9月10日 ( 教师节 )& "},
    {u"0|?|0x0A01|?|国庆节", u"10月1日 ( 国庆节 )& "},
    {u"0|?|0x0C19|?|圣诞节", u"12月25日 ( 圣诞节 )& "},
};

QString append_festival_lines(const QString& list, const QStringList& lines, bool& tooLong) {
    QString text;
    // Existing lines are split and written out again, so a lone CR or LF becomes CR LF.
    for (const QString& line : glyph_lines(list) + lines)
        text += line + QStringLiteral("\r\n");
    tooLong = text.size() > festival_list_limit;
    return tooLong ? QString() : text;
}
