#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// The change list of the system, Database/ChangeList.txt, as the text the
// change-list window shows: every line followed by a line break. The file
// may be UTF-8 (with or without a byte-order mark) or in the GBK code page
// (read as GB18030, its superset), and empty. It is judged before it is
// read: nullopt when it is no regular file of a change list's size or cannot
// be read, with the file and the reason in `failure`, at once (a pipe in its
// place is never waited for).
std::optional<QString> ReadChangeList(QString* failure);

// The text of the file's bytes: UTF-8 when they are valid UTF-8, else GBK;
// line breaks (CR LF, LF or CR) become one LF after every line.
QString decodeChangeList(const QByteArray& bytes);

}  // namespace corvane
