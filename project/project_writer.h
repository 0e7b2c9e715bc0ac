#pragma once

// The project file (*.led) writer: UTF-8 XML with a comment naming the system and the time
// of saving, the root Media (Version "1.0.0") holding one Screen, its Programs, their
// Panels (regions) and each Panel's File elements (media items) or one Attribute element.
// Every value travels in attributes, in a fixed order per element.

#include "model/records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QXmlStreamWriter;

struct project_save_result {
    bool ok = false;
    QString error; // why the file could not be written
};

// The comment before the root: the system description, then the local date in the short
// format, a blank and the time in the long format (no time at exactly midnight).
QString project_comment_text(const QDateTime& now);

// The whole file for `screen`, with `projectPath` as its project path and `comment` before
// the root.  Empty when the document holds text XML cannot carry.
QByteArray project_xml(const screen_struct& screen, const QString& projectPath,
                       const QString& comment);

// Writes the current screen's project to `path`, replacing any file there only once the
// new one is complete, and makes `path` the project's path.  On failure neither the file
// nor the project's path changes.
project_save_result SaveProjectXml(const QString& path);

// The name a project is saved under from the Save dialog: ".led" is added to a name typed
// without any extension.
QString project_file_name(const QString& chosen);

// The children of a region's Panel element by the region's kind.
void write_image_text_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_time_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_subtitle_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_dial_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_timer_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_sensor_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_dynamic_font_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_multi_function_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_festival_xml(const window_struct& region, QXmlStreamWriter& xml);
void write_dynamic_drawing_xml(const window_struct& region, QXmlStreamWriter& xml);
