#pragma once

#include "model/records.h"

#include <QString>

// A region of kind 0 or 2 with one media item naming `path`.
struct RichTextRegionFixture {
    window_struct region{};
    file_item_struct item{};

    RichTextRegionFixture(int kind, const QString& path);
};
