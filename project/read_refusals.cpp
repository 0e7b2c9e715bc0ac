#include "project/read_refusals.h"

#include "platform/log_sink.h"

#include <QStringList>

void read_refusals::refuse(kind what, const QString& why) {
    ++m_counts[what];
    if (why.isEmpty())
        return;
    if (m_lines < logged_lines)
        log_prompt(log_colour::red, why);
    else if (m_lines == logged_lines)
        log_prompt(log_colour::red, QStringLiteral("其余未采用的内容不再逐条列出"));
    ++m_lines;
}

bool read_refusals::any() const {
    for (int n : m_counts) {
        if (n > 0)
            return true;
    }
    return false;
}

QString read_refusals::summary(const QString& path) const {
    QStringList lines = {
        QStringLiteral("节目文件 %1 未完整读入, 关闭时不会保存到该文件:").arg(path)};
    if (m_counts[program] > 0)
        lines << QStringLiteral("超出数量限制的节目 %1 个已略去").arg(m_counts[program]);
    if (m_counts[region] > 0)
        lines << QStringLiteral("区域 %1 个已略去").arg(m_counts[region]);
    if (m_counts[media_item] > 0)
        lines << QStringLiteral("文件 %1 个已略去").arg(m_counts[media_item]);
    if (m_counts[value] > 0)
        lines << QStringLiteral("过长或超出范围的属性值 %1 个未采用").arg(m_counts[value]);
    lines << QStringLiteral("详见\"视图\"菜单中的\"提示信息\"");
    return lines.join(QLatin1Char('\n'));
}
