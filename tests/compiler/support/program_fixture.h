#pragma once

// A small document for compiler tests: one play list with its controller settings, one
// program, and regions and media items linked into their rings by hand.

#include "compiler/compile_sources.h"
#include "model/records.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class ProgramFixture {
public:
    ProgramFixture(int width = 64, int height = 32, uint8_t colourMode = colour_single);
    ~ProgramFixture();

    window_struct& addRegion(int kind, int left, int top, int width, int height,
                             const QString& name);
    file_item_struct& addItem(window_struct& region, const QString& fileName);
    // A further program after the last one; regions are added to `program` only.
    program_struct& addProgram(const QString& name);

    play_list_struct list{};
    program_struct program{};

private:
    std::vector<std::unique_ptr<window_struct>> m_regions;
    std::vector<std::unique_ptr<file_item_struct>> m_items;
    std::vector<std::unique_ptr<program_struct>> m_programs;
};

// Render sources whose every output is fixed by the test: texts measure `glyph_width` pixels
// per character (or the size given for that text) and `glyph_height` high and are drawn
// fully lit; tokens are parsed by a small reference scanner.
struct FakeSources {
    CompileSources sources;
    int glyph_width = 5;
    int glyph_height = 8;
    QHash<QString, QSize> sizes;
    QList<QImage> picture_frames;             // every picture item shows these
    QHash<QString, QString> picture_failures; // files that draw black, with the failure told
    std::optional<TextLayout> document;       // every document item lays out as this
    std::vector<SubtitleGlyph> subtitle;      // every subtitle item shows these

    FakeSources();
};

// Subtitle characters given whole beforehand.
class ListedSubtitleGlyphs final : public SubtitleGlyphs {
public:
    explicit ListedSubtitleGlyphs(std::vector<SubtitleGlyph> glyphs);
    int count() const override;
    QSize cellSize(int index) override;
    const SubtitleGlyph& glyph(int index) override;

private:
    std::vector<SubtitleGlyph> m_glyphs;
};

// A document layout whose pages are the given images, handed out as drawn.
TextLayout fixed_layout(const QList<QImage>& pages, int lastPageHeight);

// A width × height image on black with the given pixels set to `colour`.
QImage image_with(int width, int height, QRgb colour, const QList<QPoint>& lit);

// The token scanner the templates are written for ([Cn], [Sn], [Dg_i_o], [Eg_i]).
int reference_parse_token(QString& text, uint32_t& code);

// Reads a whole file; empty when it cannot be read.
QByteArray file_bytes(const QString& path);
// A block from a list of byte values.
QByteArray bytes_of(std::initializer_list<int> values);
