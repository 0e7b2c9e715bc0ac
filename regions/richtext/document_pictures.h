#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// A picture embedded in a document: the name its image fragments refer to and its pixels.
struct DocumentPicture {
    QString name;
    QImage image;
};

// Pictures live beside a QTextDocument's text as named resources; the files carry them
// inside, so these gather them for writing and hand them back after reading.
//
// A document shows only the pictures it carries.  Qt looks for a picture name the document
// has no resource of on the disk (loadResource opens it as a file, and the image handler
// loads it again when that gives nothing): a name naming a pipe blocks the program, a device
// fills its memory, another picture on the disk is drawn and compiled.  So every name a
// document shows without carrying its picture is given a resource of its own, a transparent
// stand-in the layout draws as nothing and the writers leave out: the readers give it to the
// names their file does not carry (showAsNothing), and the editors' pages, whose documents
// take names from pastes and inserts, to every name Qt would otherwise open (loadInstead).
// A document made otherwise gives its names their pictures or the stand-in before it is laid
// out or written.
namespace document_pictures {

// Every picture the document's image fragments refer to, once per name, in document order;
// names that carry no picture (stand-ins) are left out.  Asks only for the names the
// fragments show: a document read by the readers, or an editor's, loads none from the disk.
QList<DocumentPicture> collect(const QTextDocument& document);

// Makes `picture` the resource its name refers to.
void add(QTextDocument& document, const DocumentPicture& picture);

// The picture the document carries under `name`, or a null image (a stand-in's included).
QImage image(const QTextDocument& document, const QString& name);

// Gives `name` the stand-in as the document's resource: the name shows nothing and is
// never looked for on the disk.
void showAsNothing(QTextDocument& document, const QString& name);

// What an editor page's loadResource returns for a name Qt would open as a file: the
// stand-in, kept as the document's resource (a copy of the document keeps it too).
QVariant loadInstead(QTextDocument& document, int type, const QUrl& name);

// The names the image fragments of the document between `from` and `to` show without the
// document carrying their pictures, once each, in document order.
QStringList notCarried(const QTextDocument& document, int from, int to);

// The most pixels the pictures of one document hold together: those of the largest picture
// Qt decodes at all (its allocation limit, 256 MiB at 32 bits).  A picture that would pass
// them is left out unread.
constexpr qint64 max_pixels = qint64(8192) * 8192;

// The pixels left for the pictures of one document, taken picture by picture in reading
// order.
class PixelBudget {
public:
    // Decodes one embedded picture as `format` ("png", "jpeg") within the pixels left, which
    // its header claims before anything is decoded.  A null image when it cannot be decoded,
    // with `reason` saying why.
    QImage decode(const QByteArray& bytes, const char* format, QString& reason);

private:
    qint64 m_left = max_pixels;
};

// What a reader left out of a document's pictures.
struct LeftOut {
    // Names the text shows whose pictures the file does not carry (shown as nothing).
    QStringList notCarried;
    // Pictures that could not be decoded (left out): a name each, and why.
    QStringList undecoded;
    QStringList reasons;

    bool any() const { return !notCarried.isEmpty() || !undecoded.isEmpty(); }
};

// The lines that tell the user what was left out of the pictures of the document at `path`
// (none when nothing was).
QStringList notices(const QString& path, const LeftOut& leftOut);
// The line that tells the user of the names the document at `path` shows as nothing.
QString notCarriedNotice(const QString& path, const QStringList& names);
// The line that tells the user of the names a paste into an editor brought without their
// pictures.
QString pastedNotice(const QStringList& names);

} // namespace document_pictures
