/*
 * Tallies refusals by kind during a read, caps their log lines and turns the tallies into one
 * message. The counts go on after the log has gone quiet, so the summary stays exact.
 */
#include "project/read_refusals.h"

#include "platform/log_sink.h"
#include "project/project_messages.h"

#include <QStringList>

void read_refusals::refuse(kind what, const QString& why) {
    ++m_counts[what];
    if (why.isEmpty())
        return;
    // m_lines counts the reasons given, not the lines printed: reasons 1 to 20 are logged, the
    // 21st prints the notice instead, and later ones print nothing.
    if (m_lines < logged_lines)
        log_prompt(log_colour::red, why);
    else if (m_lines == logged_lines)
        log_prompt(log_colour::red, project_messages::moreNotListed());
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
    QStringList lines = {project_messages::notReadWhole(path)};
    if (m_counts[program] > 0)
        lines << project_messages::programsLeftOut(m_counts[program]);
    if (m_counts[region] > 0)
        lines << project_messages::regionsLeftOut(m_counts[region]);
    if (m_counts[media_item] > 0)
        lines << project_messages::filesLeftOut(m_counts[media_item]);
    if (m_counts[value] > 0)
        lines << project_messages::valuesNotTaken(m_counts[value]);
    lines << project_messages::seeTheLog();
    return lines.join(QLatin1Char('\n'));
}
