/*
 * Appends a part's bytes to a device or a byte array; the first failure sticks, and each later
 * write returns false without writing.
 */
#include "compiler/part_output.h"

#include "compiler/compile_messages.h"

bool PartOutput::write(const QByteArray& bytes) {
    if (m_failed)
        return false;
    if (m_memory) {
        m_memory->append(bytes);
        m_written += bytes.size();
        return true;
    }
    const qint64 done = m_device->write(bytes);
    if (done != bytes.size()) {
        fail(compile_messages::writeFailed(m_device->errorString()));
        return false;
    }
    m_written += done;
    return true;
}

void PartOutput::reserve(qint64 bytes) {
    if (m_memory && bytes > 0)
        m_memory->reserve(m_memory->size() + bytes);
}

void PartOutput::fail(const QString& reason) {
    if (m_failed)
        return;
    m_failed = true;
    m_error = reason;
}

QByteArrayView PartOutput::bytes() const {
    if (!m_memory)
        return {};
    // Skips what the array held at construction. The view points into the array, so it lasts only
    // until that array changes.
    return QByteArrayView(m_memory->constData() + m_start, m_written);
}
