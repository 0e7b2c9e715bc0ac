#include "regions/richtext/document_pictures.h"

#include "platform/picture.h"
#include "platform/translation.h"

#include <QPixmap>
#include <QSet>
#include <QTextBlock>

namespace document_pictures {

namespace {

// One stand-in for the whole program, known by its cache key: every copy of it shares its
// pixels, and nothing draws into it.
const QImage& standIn() {
    // Built once, on the first call; a second image with the same pixels would have another cache
    // key and not be recognised.
    static const QImage transparent = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return transparent;
}

bool isStandIn(const QVariant& resource) {
    // Keys are compared, not pixels, so a real picture of one transparent pixel still counts as a
    // picture.
    return resource.typeId() == QMetaType::QImage &&
           resource.value<QImage>().cacheKey() == standIn().cacheKey();
}

// The names the image fragments between `from` and `to` show, once each, in document order.
template <typename Visit>
void forEachName(const QTextDocument& document, int from, int to, Visit visit) {
    QSet<QString> seen;
    // A negative position finds no block, which would end the walk before it began.
    for (QTextBlock block = document.findBlock(qMax(0, from));
         block.isValid() && block.position() <= to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // With `from` 5 and `to` 9, a fragment at 3 of length 2 ends at 5 and is skipped,
            // while one starting at 9 is still visited.
            if (fragment.position() + fragment.length() <= from || fragment.position() > to)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!seen.contains(name)) {
                seen.insert(name);
                visit(name);
            }
        }
    }
}

// A name from a file, shown as plain text on one line and not past a reasonable length.
QString shownName(const QString& name) {
    constexpr int most = 240;
    // Line breaks become spaces before the cut, so the limit counts the characters really shown.
    QString shown = name.simplified();
    if (shown.size() > most)
        shown = shown.left(most) + QChar(0x2026);
    return shown;
}

QString shownNames(const QStringList& names) {
    constexpr int most = 8;
    QStringList shown;
    for (const QString& name : names.mid(0, most))
        shown.append(shownName(name));
    if (names.size() > most)
        shown.append(QString(QChar(0x2026)));
    return shown.join(QStringLiteral(", "));
}

} // namespace

QImage image(const QTextDocument& document, const QString& name) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (isStandIn(resource))
        return {};
    switch (resource.typeId()) {
    case QMetaType::QImage:
        return resource.value<QImage>();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        // Bytes that do not decode give a null image, so their name counts as not carried.
        return QImage::fromData(resource.toByteArray());
    default:
        return {};
    }
}

QList<DocumentPicture> collect(const QTextDocument& document) {
    QList<DocumentPicture> pictures;
    forEachName(document, 0, document.characterCount(), [&](const QString& name) {
        const QImage picture = image(document, name);
        if (!picture.isNull())
            pictures.append({name, picture});
    });
    return pictures;
}

void add(QTextDocument& document, const DocumentPicture& picture) {
    document.addResource(QTextDocument::ImageResource, QUrl(picture.name), picture.image);
}

void showAsNothing(QTextDocument& document, const QString& name) {
    document.addResource(QTextDocument::ImageResource, QUrl(name), standIn());
}

QVariant loadInstead(QTextDocument& document, int type, const QUrl& name) {
    // A style sheet a pasted page names is not read either; an empty one is no style.
    if (type != QTextDocument::ImageResource)
        return QString();
    document.addResource(QTextDocument::ImageResource, name, standIn());
    return standIn();
}

QStringList notCarried(const QTextDocument& document, int from, int to) {
    QStringList names;
    forEachName(document, from, to, [&](const QString& name) {
        if (image(document, name).isNull())
            names.append(name);
    });
    return names;
}

QImage PixelBudget::decode(const QByteArray& bytes, const char* format, QString& reason) {
    const QImage image = picture::decodeBytes(bytes, format, m_left, &reason);
    // Only a decoded picture is charged. One of 4096 by 4096 takes 16777216 of the 67108864
    // pixels, leaving 50331648; the cast comes before the product, which could overflow an int.
    if (!image.isNull())
        m_left -= qint64(image.width()) * image.height();
    return image;
}

QString notCarriedNotice(const QString& path, const QStringList& names) {
    return translation::text(QStringLiteral("Picture"), QStringLiteral("NotCarried"),
                             QStringLiteral("Document %1 shows pictures it does not carry; "
                                            "they are shown as nothing: %2"),
                             QStringLiteral("文档 %1 中的图片不在文档内, 显示为空白: %2"))
        .arg(path, shownNames(names));
}

QString pastedNotice(const QStringList& names) {
    return translation::text(QStringLiteral("Picture"), QStringLiteral("PastedNotCarried"),
                             QStringLiteral("The paste shows pictures it does not carry; they "
                                            "are shown as nothing: %1"),
                             QStringLiteral("粘贴的内容中的图片不在其中, 显示为空白: %1"))
        .arg(shownNames(names));
}

QStringList notices(const QString& path, const LeftOut& leftOut) {
    // A file of thousands of broken pictures is told in a few lines.
    constexpr qsizetype most = 8;
    QStringList lines;
    for (qsizetype i = 0; i < qMin(most, leftOut.undecoded.size()); ++i) {
        // Reasons pair with names by index; a missing one gives empty brackets.
        lines.append(
            translation::text(QStringLiteral("Picture"), QStringLiteral("Undecoded"),
                              QStringLiteral("Picture %2 of document %1 cannot be "
                                             "decoded and is left out (%3)"),
                              QStringLiteral("文档 %1 中的图片 %2 无法解码, 已略去 (%3)"))
                .arg(path, shownName(leftOut.undecoded[i]), leftOut.reasons.value(i).simplified()));
    }
    // Eleven undecoded pictures give eight lines and then one telling of 3 more.
    if (leftOut.undecoded.size() > most) {
        lines.append(translation::text(QStringLiteral("Picture"), QStringLiteral("UndecodedMore"),
                                       QStringLiteral("%2 more pictures of document %1 cannot be "
                                                      "decoded and are left out"),
                                       QStringLiteral("文档 %1 中另有 %2 个图片无法解码, 已略去"))
                         .arg(path)
                         .arg(leftOut.undecoded.size() - most));
    }
    if (!leftOut.notCarried.isEmpty())
        lines.append(notCarriedNotice(path, leftOut.notCarried));
    return lines;
}

} // namespace document_pictures
