#pragma once

// Where the cluster exchanges report to the window that runs them: dated log lines in a
// colour 0x00BBGGRR, lines without a date, and the connection's status and upload progress.

#include <QString>
#include <QtGlobal>

#include <functional>

constexpr quint32 log_black = 0x000000;
constexpr quint32 log_red = 0x0000FF;

struct cluster_log {
    std::function<void(const QString& text, quint32 colour)> line;
    std::function<void(const QString& text)> bare_line;
    std::function<void(const QString& text)> status;

    void black(const QString& text) const {
        if (line)
            line(text, log_black);
    }
    void red(const QString& text) const {
        if (line)
            line(text, log_red);
    }
    void bare(const QString& text) const {
        if (bare_line)
            bare_line(text);
    }
    void show(const QString& text) const {
        if (status)
            status(text);
    }
};
