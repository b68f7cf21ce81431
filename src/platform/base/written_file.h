#pragma once

#include <QString>

namespace corvane {

// A file a save has just written, held open. What is read through it is
// what was written, whatever takes its name afterwards (another print's
// file, a link a colleague put there): the name is never looked up again.
// Move-only; the descriptor is closed with the last owner.
class WrittenFile {
public:
    WrittenFile() = default;
    // Takes the descriptor of the file saved as path: the one that wrote it,
    // still open for writing too, which nothing after the save uses but to read.
    WrittenFile(const QString& path, int descriptor);
    ~WrittenFile();
    WrittenFile(WrittenFile&& other) noexcept;
    WrittenFile& operator=(WrittenFile&& other) noexcept;
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    // The name the file was saved under, for messages.
    const QString& path() const { return m_path; }
    // -1 when no file is held.
    int descriptor() const { return m_descriptor; }

private:
    void close();

    QString m_path;
    int m_descriptor = -1;
};

}  // namespace corvane
