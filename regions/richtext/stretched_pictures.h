#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTextObjectInterface>

class QTextDocument;

// The drawing of a document's pictures where a picture is shown many times larger than it is.
// Qt scales every pixel of the part of a picture a page shows; a picture of 16 rows shown 8192
// pixels high repeats each of its rows 512 times, and pages of it cost as much as pages of a
// large photograph.  Where one of the picture's rows makes many rows of the page, Qt draws the
// first of them and the others are copied from it: the pixels are Qt's own.
//
// Which of the picture's rows each row of the page shows is asked of Qt too: a narrow picture
// numbering its rows is drawn as Qt draws the picture, through a column of the page, and one
// numbering its columns through a row, into an image of the page's size kept for the purpose.
// Everything else, and every picture Qt would not draw row by row (smoothed, turned, blended
// with what is under it), Qt's own handler draws as before.
class StretchedPictures final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Makes the document's layout draw its pictures through a StretchedPictures, which it
    // owns; once is enough, again changes nothing.  A document that shows no picture is left
    // to Qt's handler.
    static void install(QTextDocument& document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    StretchedPictures(QObject* qtHandler, QObject* parent);

    // False where it draws nothing and leaves the picture to Qt's handler.
    bool drawStretched(QPainter& painter, const QRectF& rect, QTextDocument& document, int position,
                       const QTextFormat& format);

    QImage::Format drawnFormatOf(const QImage& picture);

    QPointer<QObject> m_qtHandler;
    QTextObjectInterface* m_qt = nullptr;
    QImage m_probeTarget; // the page's size: the numbering pictures are drawn into it
    QImage m_rowNumbers;  // 1 × the picture's height: row i is 0xFF000000 | i + 1
    QImage m_columnNumbers;
    // The format Qt draws the picture last drawn in (drawnFormat), by the picture's cache key:
    // finding it converts the whole picture, which a document drawing one picture on every
    // page must not do for each page.
    qint64 m_drawnFormatKey = 0;
    QImage::Format m_drawnFormat = QImage::Format_Invalid;
};
