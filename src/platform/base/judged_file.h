#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The sizes a kind of file can have, in bytes. A file outside them is no
// file of that kind and is refused before it is read.
struct FileSizes {
    qint64 least = 0;
    qint64 most = 0;
};

// A file the program reads, judged before a byte of it is read, the same way
// for every kind (pictures, databases, layouts, settings, lists, desktop
// entries, what is copied): only a regular file is opened, and without
// waiting. A named pipe would make the read wait for a writer that may never
// come, a device may never end (or opening it may have effects of its own),
// and a folder holds no bytes; each is refused at once by its name, as is a
// file of a size its kind cannot have. The reason is in Chinese, the system's
// own where the system refused. Move-only; the descriptor is closed with it.
class JudgedFile {
public:
    enum class Verdict {
        Open,      // readable: `descriptor`, `size`, `readAll`
        Missing,   // nothing by that name (or a folder of its path is missing)
        Refused,   // not a regular file, or the system refused to open it
        TooSmall,  // fewer bytes than its kind has (an empty file is known by `readAll`)
        TooLarge,  // more bytes than its kind can have: `size` says how many
    };

    JudgedFile(const QString& path, FileSizes sizes);
    ~JudgedFile();
    JudgedFile(JudgedFile&& other) noexcept;
    JudgedFile& operator=(JudgedFile&& other) noexcept;
    JudgedFile(const JudgedFile&) = delete;
    JudgedFile& operator=(const JudgedFile&) = delete;

    Verdict verdict() const { return m_verdict; }
    bool isOpen() const { return m_verdict == Verdict::Open; }
    // Why the file is not read, in Chinese ("这是一个文件夹", "不是普通文件，
    // 而是一个管道", "没有访问权限", "文件是空的", ...); empty while open.
    const QString& reason() const { return m_reason; }
    // The system's error number behind Missing or a refusal of the system,
    // for the event log; 0 when the program itself refused the file.
    int systemError() const { return m_error; }
    // The bytes the file had when it was opened.
    qint64 size() const { return m_size; }
    // -1 unless open. The file is open for reading, in blocking mode.
    int descriptor() const { return m_fd; }

    // The whole file, read to its end: at most the most bytes its kind can
    // have (a file that grows past them while read, or a system file whose
    // size says nothing, is refused as too large). nullopt once it cannot be
    // read; `reason` then says why.
    std::optional<QByteArray> readAll();

    // For a reader that reads through the descriptor instead of `readAll`:
    // an open file of a kind that has bytes is refused as TooSmall ("文件是
    // 空的") when a read finds none, as a size of nothing says little of the
    // system's own files. Whether the file is still open.
    bool refuseIfEmpty();

private:
    void refuse(Verdict verdict, QString reason, int error = 0);

    FileSizes m_sizes;
    Verdict m_verdict = Verdict::Refused;
    QString m_reason;
    int m_error = 0;
    int m_fd = -1;
    qint64 m_size = 0;
};

// The whole of a small file the program reads (settings, a layout, a list),
// judged first; nullopt with the reason in `why` when it is not read.
std::optional<QByteArray> readJudgedFile(const QString& path, FileSizes sizes, QString* why,
                                         JudgedFile::Verdict* verdict = nullptr);

// A size in words an agent reads: bytes, KB or MB, to a tenth of its unit.
// A file's size is rounded away from the limit it is measured against, so
// that it never reads as within it: up when the file is too large (1 MB and
// one byte is "1.1 MB", over a limit of "1 MB"), down when it is too small.
enum class SizeRounding { Down, Up };
QString shownFileSize(qint64 bytes, SizeRounding rounding);

// A limit of a kind of file, said exactly, so that a size rounded away from
// it cannot read as equal to it.
QString shownFileSizeLimit(qint64 bytes);

}  // namespace corvane
