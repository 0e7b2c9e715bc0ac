#include "regions/render/file_state_notice.h"

#include "platform/file_stamp.h"
#include "platform/log_sink.h"

void tell_once_per_file_state(const QString& path, const QString& text) {
    log_prompt(log_colour::red, text);
    FileStamp stamp;
    FileStamp::of(path, stamp);
    show_message_once(QStringLiteral("%1|%2|%3|%4")
                          .arg(path)
                          .arg(qint64(stamp.size))
                          .arg(qint64(stamp.modified.tv_sec))
                          .arg(qint64(stamp.modified.tv_nsec)),
                      text);
}
