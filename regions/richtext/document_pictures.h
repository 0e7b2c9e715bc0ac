#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QTextDocument>

// A picture embedded in a document: the name its image fragments refer to and its pixels.
struct DocumentPicture {
    QString name;
    QImage image;
};

// Pictures live beside a QTextDocument's text as named resources; the files carry them
// inside, so these gather them for writing and hand them back after reading.
namespace document_pictures {

// Every picture the document's image fragments refer to, once per name, in document order;
// names whose resource holds no image are left out.
QList<DocumentPicture> collect(const QTextDocument& document);

// Makes `picture` the resource its name refers to.
void add(QTextDocument& document, const DocumentPicture& picture);

// The resource image of `name`, or a null image.
QImage image(const QTextDocument& document, const QString& name);

} // namespace document_pictures
