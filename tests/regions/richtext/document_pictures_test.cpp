#include "regions/richtext/document_pictures.h"
#include "regions/richtext/rich_text_file.h"
#include "regions/richtext/rtf_writer.h"
#include "regions/richtext/rvt_format.h"

#include "support/hostile_files.h"
#include "support/picture_documents.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QImage drawn(QTextDocument& document) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    document.drawContents(&painter);
    return image;
}

// The names the document's image fragments show.
QStringList shownNames(const QTextDocument& document) {
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names.append(it.fragment().charFormat().toImageFormat().name());
    return names;
}

// A picture name the file does not carry, naming a pipe, a device or another picture on the
// disk, as a path or as a URL: the document is read whole, the name shows nothing (the pipe
// held the program in its open, the device filled its memory, the picture was drawn), the
// user is told which document and which name, and the writers keep the name without a
// picture and open nothing either.
TEST(DocumentPictures, NamesTheFileDoesNotCarryShowNothingAndAreNeverOpened) {
    for (const NameOutside& outside : names_outside()) {
        for (const bool asUrl : {false, true}) {
            SCOPED_TRACE(std::string(outside.what) + (asUrl ? " as a URL" : " as a path"));
            QTemporaryDir dir;
            const QString target = dir.filePath(QStringLiteral("outside"));
            ASSERT_TRUE(outside.make(target));
            const QString name = asUrl ? QUrl::fromLocalFile(target).toString() : target;
            const QString path =
                writeFile(dir, QStringLiteral("doc.rvt"), rvt_showing_picture(name));
            const ReturnsWithin returns(10, QString::fromLatin1(outside.what));
            QTextDocument document;
            QString refusal;
            ASSERT_EQ(rich_text_file::load(path, document, &refusal),
                      rich_text_file::LoadResult::loaded);
            EXPECT_EQ(document.toPlainText(),
                      QStringLiteral("ab") + QChar::ObjectReplacementCharacter + "cd");
            EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(name)) << refusal.toStdString();
            EXPECT_FALSE(shows_green(drawn(document)));
            EXPECT_TRUE(document_pictures::image(document, name).isNull());

            QTextDocument again;
            ASSERT_TRUE(rvt_format::read(rvt_format::write(document), again));
            EXPECT_EQ(shownNames(again), QStringList{name});
            EXPECT_TRUE(document_pictures::collect(again).isEmpty());
            EXPECT_FALSE(RtfWriter().write(document).contains("\\pict"));
        }
    }
}

struct Undecodable {
    const char* what;
    QByteArray bytes;
    const char* reason; // a piece of the reason the user is told, in brackets
};

QList<Undecodable> undecodables() {
    return {
        {"a PNG claiming 30000 × 30000", png_claiming(30000, 30000, QByteArray(16, '\0')), "30000"},
        {"a BMP of negative height", bmp_of_negative_height(), "PNG"},
        {"a PNG cut short", black_png(16, 16).first(40), ""},
    };
}

// A picture that cannot be decoded is left out and the rest of the document read, in the
// native format (which refused the whole file as a foreign format without a word) and in
// RTF (which dropped the picture without a word): the user is told which document and why.
TEST(DocumentPictures, PicturesThatDoNotDecodeAreLeftOutAndTheRestIsRead) {
    for (const Undecodable& picture : undecodables()) {
        for (const bool rtf : {false, true}) {
            SCOPED_TRACE(std::string(picture.what) + (rtf ? " in RTF" : " in a native file"));
            QTemporaryDir dir;
            const QString path =
                rtf ? writeFile(dir, QStringLiteral("doc.rtf"),
                                rtf_showing_picture("pngblip", picture.bytes))
                    : writeFile(
                          dir, QStringLiteral("doc.rvt"),
                          rvt_showing_picture(QStringLiteral("picture-x"),
                                              {{QStringLiteral("picture-x"), picture.bytes}}));
            QTextDocument document;
            QString refusal;
            ASSERT_EQ(rich_text_file::load(path, document, &refusal),
                      rich_text_file::LoadResult::loaded);
            EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("ab")));
            EXPECT_TRUE(document.toPlainText().endsWith(QStringLiteral("cd")));
            EXPECT_TRUE(document_pictures::collect(document).isEmpty());
            EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QRegularExpression(
                QStringLiteral("\\(.*%1.*\\)").arg(QLatin1String(picture.reason)))))
                << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(rtf ? QStringLiteral("#1") : QStringLiteral("picture-x")))
                << refusal.toStdString();
        }
    }
}

// Pictures of a few kB each may decode to millions of pixels: the pictures of one document
// hold at most document_pictures::max_pixels together, and those past them are left out
// undecoded and told.
TEST(DocumentPictures, PicturesPastThePixelsOfADocumentAreLeftOut) {
    const QByteArray large = black_png(4096, 4096); // a quarter of the pixels
    ASSERT_LT(large.size(), 64 * 1024);
    QList<CarriedPicture> carried;
    for (int i = 1; i <= 5; ++i)
        carried.append({QStringLiteral("picture-%1").arg(i), large});
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("doc.rvt"),
                                   rvt_showing_picture(QStringLiteral("picture-1"), carried));
    QTextDocument document;
    QString refusal;
    ASSERT_EQ(rich_text_file::load(path, document, &refusal), rich_text_file::LoadResult::loaded);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(document_pictures::image(document, QStringLiteral("picture-%1").arg(i)).size(),
                  QSize(4096, 4096));
    EXPECT_FALSE(refusal.contains(QStringLiteral("picture-4"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("picture-5"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(path));
}

} // namespace
