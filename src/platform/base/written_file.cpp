/*
 * Holds a saved file's descriptor with its name and closes it exactly once: a move hands the
 * descriptor over and leaves -1 behind, so the destructor of the moved-from object closes nothing.
 */
#include "platform/base/written_file.h"

#include <utility>

#include <unistd.h>

namespace corvane {

WrittenFile::WrittenFile(const QString& path, int descriptor) : m_path(path), m_descriptor(descriptor) {}

WrittenFile::~WrittenFile()
{
    close();
}

WrittenFile::WrittenFile(WrittenFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

WrittenFile& WrittenFile::operator=(WrittenFile&& other) noexcept
{
    // On self-move, the close below would shut the descriptor about to be taken.
    if (this != &other) {
        // Releases the descriptor this object held, which would otherwise leak.
        close();
        m_path = std::move(other.m_path);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

void WrittenFile::close()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

}  // namespace corvane
