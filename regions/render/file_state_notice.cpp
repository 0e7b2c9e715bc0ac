#include "regions/render/file_state_notice.h"

#include "platform/file_stamp.h"
#include "platform/log_sink.h"

namespace {

// What is told once: the file in one state (its size and modification time).
QString file_state(const QString& path) {
    FileStamp stamp;
    FileStamp::of(path, stamp);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(path)
        .arg(qint64(stamp.size))
        .arg(qint64(stamp.modified.tv_sec))
        .arg(qint64(stamp.modified.tv_nsec));
}

} // namespace

void tell_once_per_file_state(const QString& path, const QString& text) {
    log_prompt(log_colour::red, text);
    show_message_once(file_state(path), text);
}

void count_told_for_file_state(const QString& path) {
    count_message_told(file_state(path));
}

void tell_untold_file_state(const QString& path, const QString& text) {
    if (!message_told(file_state(path)))
        tell_once_per_file_state(path, text);
}
