/*
 * Builds the XML command list and the comma-separated terminal list in memory and writes such
 * bytes to disk. The small builders make one entry apiece, comlist turns a list of entries into
 * the document, and write puts either result into a file.
 */
#include "cluster/protocol/submission_files.h"

#include "platform/link_safe_file.h"
#include "platform/text_codec.h"

#include <QXmlStreamWriter>

namespace submission_files {

com_entry program(int position) {
    const QString number = QString::number(position);
    return {QStringLiteral("Program"),
            {{QStringLiteral("Position"), number},
             {QStringLiteral("File"), QStringLiteral("prg%1.prz").arg(number)}}};
}

com_entry group_change(const QString& group) {
    return {QStringLiteral("DtuGroup"), {{QStringLiteral("NewGroup"), group}}};
}

com_entry clear() {
    return {QStringLiteral("ClearCom"), {}};
}

QByteArray comlist(const QList<com_entry>& entries) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("Update"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0.0"));
    xml.writeStartElement(QStringLiteral("ComList"));
    for (const com_entry& entry : entries) {
        xml.writeEmptyElement(QStringLiteral("com"));
        // Attributes still go to the com element just written, so they must all come before the
        // next element is begun.
        xml.writeAttribute(QStringLiteral("ComType"), entry.type);
        for (const auto& [name, value] : entry.attributes)
            xml.writeAttribute(name, value);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray dtulist(const QStringList& ids) {
    // Without this test an empty list would still give a line holding just CR LF.
    if (ids.isEmpty())
        return {};
    return text_codec::toAnsi(ids.join(QLatin1Char(','))) + "\r\n";
}

bool write(const QString& path, const QByteArray& bytes) {
    return link_safe_file::write_replacing(path, bytes);
}

} // namespace submission_files
