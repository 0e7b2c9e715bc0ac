#include "regions/richtext/document_pictures.h"

#include <QPixmap>
#include <QSet>
#include <QTextBlock>
#include <QUrl>

namespace document_pictures {

QImage image(const QTextDocument& document, const QString& name) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.typeId()) {
    case QMetaType::QImage:
        return resource.value<QImage>();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        return QImage::fromData(resource.toByteArray());
    default:
        return {};
    }
}

QList<DocumentPicture> collect(const QTextDocument& document) {
    QList<DocumentPicture> pictures;
    QSet<QString> seen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (seen.contains(name))
                continue;
            seen.insert(name);
            const QImage picture = image(document, name);
            if (!picture.isNull())
                pictures.append({name, picture});
        }
    }
    return pictures;
}

void add(QTextDocument& document, const DocumentPicture& picture) {
    document.addResource(QTextDocument::ImageResource, QUrl(picture.name), picture.image);
}

} // namespace document_pictures
