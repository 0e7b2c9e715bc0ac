#pragma once

// A file name that the cluster server gives is reduced to its base name, so that what the
// server sends can only ever land inside the temporary folder.

#include <QString>

#include <optional>

namespace server_file_name {

// The part after the last '/' or '\'; nullopt when nothing usable is left (an empty name,
// "." or "..", or a control character).
std::optional<QString> baseName(const QString& name);

// `folder` (ending in '/') followed by the base name of `name`; nullopt as baseName.
std::optional<QString> inside(const QString& folder, const QString& name);

} // namespace server_file_name
