#include "regions/richtext/stretched_pictures.h"

#include "regions/richtext/document_pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Rows copied instead of drawn save Qt their pixels but cost a drawing of their own (the
// picture through the first of them): worth it when a run saves at least this many pixels.
// A picture not shown that much larger than it is is drawn by Qt whole, as before, and the two
// numbering pictures are not drawn.
constexpr qint64 pixels_worth_a_drawing = 4096;

// The most rows or columns a numbering picture numbers: its pixels' 24 bits of colour, 0 for
// none.
constexpr int most_numbered = 0xFFFFFF;

constexpr QRgb unnumbered = 0xFF000000;

// `count` pixels in a row (`across`) or a column, pixel i numbered i + 1.
void number(QImage& numbers, int count, bool across) {
    const QSize size = across ? QSize(count, 1) : QSize(1, count);
    if (numbers.size() == size)
        return;
    numbers = QImage(size, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i)
        numbers.setPixel(across ? i : 0, across ? 0 : i, unnumbered | uint(i + 1));
}

// The first and last of `count` places whose number is not 0, found by `at`; nothing when
// there is none, or when a place between them has none.
template <typename At> std::optional<std::pair<int, int>> numberedSpan(int from, int count, At at) {
    int first = -1;
    int last = -1;
    for (int i = from; i < from + count; ++i) {
        if (at(i) == 0)
            continue;
        if (first >= 0 && last != i - 1)
            return std::nullopt;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0)
        return std::nullopt;
    return std::pair(first, last);
}

// The format of the pixels Qt draws for `picture`: on the application's thread it draws a
// pixmap made from it, in the format the screen takes.  Only opaque pixels of 32 bits are
// taken here, the format the numbering pictures are drawn in: one whose rows are turned on
// the way may be scaled by other means.
QImage::Format drawnFormat(const QImage& picture) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread())
        return QPixmap::fromImage(picture).toImage().format();
    return picture.format();
}

bool integral(qreal value) {
    return std::abs(value) < 1e6 && value == std::round(value);
}

} // namespace

void StretchedPictures::install(QTextDocument& document) {
    // Qt lays out and draws a document whose pictures have a handler other than its own more
    // slowly, even where it shows none (a table cell of lines of words: 50 ms became 85): a
    // document without pictures is left as it is.
    const QList<QTextFormat> formats = document.allFormats();
    if (std::none_of(formats.cbegin(), formats.cend(),
                     [](const QTextFormat& format) { return format.isImageFormat(); }))
        return;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QTextObjectInterface* current = layout->handlerForObject(QTextFormat::ImageObject);
    if (dynamic_cast<StretchedPictures*>(current))
        return;
    auto* qtHandler = dynamic_cast<QObject*>(current);
    if (!qtHandler)
        return;
    layout->registerHandler(QTextFormat::ImageObject, new StretchedPictures(qtHandler, layout));
}

StretchedPictures::StretchedPictures(QObject* qtHandler, QObject* parent)
    : QObject(parent), m_qtHandler(qtHandler),
      m_qt(qobject_cast<QTextObjectInterface*>(qtHandler)) {}

QSizeF StretchedPictures::intrinsicSize(QTextDocument* document, int position,
                                        const QTextFormat& format) {
    return m_qtHandler ? m_qt->intrinsicSize(document, position, format) : QSizeF();
}

void StretchedPictures::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                                   int position, const QTextFormat& format) {
    if (!m_qtHandler || !painter || !document)
        return;
    if (!drawStretched(*painter, rect, *document, position, format))
        m_qt->drawObject(painter, rect, document, position, format);
}

QImage::Format StretchedPictures::drawnFormatOf(const QImage& picture) {
    if (picture.cacheKey() != m_drawnFormatKey) {
        m_drawnFormat = drawnFormat(picture);
        m_drawnFormatKey = picture.cacheKey();
    }
    return m_drawnFormat;
}

bool StretchedPictures::drawStretched(QPainter& painter, const QRectF& rect,
                                      QTextDocument& document, int position,
                                      const QTextFormat& format) {
    // Rows are copied in the page's memory: a page of 32-bit pixels, with its pixels, painted
    // through a translation by whole pixels, unsmoothed, and an opaque picture over what is
    // there, whose rows do not depend on what they cover.
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    QImage& page = *static_cast<QImage*>(device);
    const QImage::Format pageFormat = page.format();
    if ((pageFormat != QImage::Format_RGB32 && pageFormat != QImage::Format_ARGB32 &&
         pageFormat != QImage::Format_ARGB32_Premultiplied) ||
        page.devicePixelRatio() != 1.0)
        return false;
    const QTransform transform = painter.transform();
    if (transform.type() > QTransform::TxTranslate || !integral(transform.dx()) ||
        !integral(transform.dy()))
        return false;
    if (painter.renderHints() & (QPainter::Antialiasing | QPainter::SmoothPixmapTransform) ||
        painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // The picture Qt draws: the document's resource of the name, asked for as Qt asks.
    const QString name = format.toImageFormat().name();
    if (!QDir::isRelativePath(name))
        return false;
    const QImage picture = document_pictures::image(document, name);
    if (picture.isNull() || picture.width() > most_numbered || picture.height() > most_numbered)
        return false;

    const int dx = int(transform.dx());
    const int dy = int(transform.dy());
    QRect clip = page.rect();
    if (painter.hasClipping()) {
        const QRectF bounds = painter.clipBoundingRect();
        const QRegion region = painter.clipRegion();
        if (region.rectCount() != 1 || QRectF(region.boundingRect()) != bounds ||
            !integral(bounds.left()) || !integral(bounds.top()) || !integral(bounds.width()) ||
            !integral(bounds.height()))
            return false;
        clip &= region.boundingRect().translated(dx, dy);
    }
    const QRect area = rect.translated(dx, dy).toAlignedRect() & clip;
    const qreal rowsEach = rect.height() / picture.height();
    if (area.height() < 3 || (rowsEach - 1) * area.width() < pixels_worth_a_drawing ||
        drawnFormatOf(picture) != QImage::Format_RGB32)
        return false;

    // Which row of the picture each row of the area shows, and which columns it covers.
    if (m_probeTarget.size() != page.size() || m_probeTarget.format() != pageFormat)
        m_probeTarget = QImage(page.size(), pageFormat);
    const int column = area.center().x();
    const int row = area.center().y();
    uchar* const probed = m_probeTarget.bits();
    const qsizetype probedRowBytes = m_probeTarget.bytesPerLine();
    const auto probedAt = [&](int x, int y) -> QRgb& {
        return reinterpret_cast<QRgb*>(probed + y * probedRowBytes)[x];
    };
    for (int y = area.top(); y <= area.bottom(); ++y)
        probedAt(column, y) = unnumbered;
    std::fill_n(&probedAt(area.left(), row), area.width(), unnumbered);
    number(m_rowNumbers, picture.height(), false);
    number(m_columnNumbers, picture.width(), true);
    // The column's numbers are read before the row's are drawn across it.
    std::vector<QRgb> shown(size_t(area.height()));
    {
        QPainter probe(&m_probeTarget);
        probe.setRenderHints(painter.renderHints());
        probe.setTransform(transform);
        probe.setClipRect(QRect(column - dx, area.top() - dy, 1, area.height()));
        probe.drawImage(rect, m_rowNumbers, QRectF(m_rowNumbers.rect()));
        for (int y = area.top(); y <= area.bottom(); ++y)
            shown[size_t(y - area.top())] = probedAt(column, y) & 0x00FFFFFF;
        probe.setClipRect(QRect(area.left() - dx, row - dy, area.width(), 1));
        probe.drawImage(rect, m_columnNumbers, QRectF(m_columnNumbers.rect()));
    }
    const auto rowAt = [&](int y) { return shown[size_t(y - area.top())]; };
    const auto rows = numberedSpan(area.top(), area.height(), rowAt);
    const auto columns = numberedSpan(area.left(), area.width(),
                                      [&](int x) { return probedAt(x, row) & 0x00FFFFFF; });
    if (!rows || !columns)
        return false;

    const auto qtDraws = [&](int first, int last) {
        painter.save();
        painter.setClipRect(QRect(area.left() - dx, first - dy, area.width(), last - first + 1),
                            Qt::IntersectClip);
        m_qt->drawObject(&painter, rect, &document, position, format);
        painter.restore();
    };
    // The painter draws into the page's own memory, shared or not: so are the rows copied.
    uchar* const bits = const_cast<uchar*>(page.constBits());
    const qsizetype rowBytes = page.bytesPerLine();
    const int left = columns->first;
    const int width = columns->second - left + 1;
    const auto copyRow = [&](int from, int to) {
        std::memcpy(bits + to * rowBytes + left * 4, bits + from * rowBytes + left * 4,
                    size_t(width) * 4);
    };
    // Runs of rows that show one row of the picture: a long run is Qt's drawing of its first
    // row copied, rows of short runs side by side are drawn by Qt together.
    int drawnFrom = -1;
    for (int y = rows->first; y <= rows->second;) {
        const QRgb shown = rowAt(y);
        int last = y;
        while (last < rows->second && rowAt(last + 1) == shown)
            ++last;
        if (qint64(last - y) * width >= pixels_worth_a_drawing) {
            if (drawnFrom >= 0)
                qtDraws(drawnFrom, y - 1);
            drawnFrom = -1;
            qtDraws(y, y);
            for (int copy = y + 1; copy <= last; ++copy)
                copyRow(y, copy);
        } else if (drawnFrom < 0) {
            drawnFrom = y;
        }
        y = last + 1;
    }
    if (drawnFrom >= 0)
        qtDraws(drawnFrom, rows->second);
    return true;
}
