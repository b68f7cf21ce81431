#pragma once

#include "platform/base/judged_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// A small INI file: "[Section]" lines, "Key=value" lines, comments starting
// with ";" or "#". A value is the text after "=" up to the end of the line,
// blanks around it removed, so commas, semicolons, quotes, backslashes and
// "=" inside it are plain characters. A value that must keep blanks at its
// ends, or that starts with a double quote, is written in double quotes with
// \" and \\ for a quote and a backslash inside. Section and key names match
// without regard to letter case. Saving keeps comments and unknown keys.
class IniFile {
public:
    // The INI files the program reads hold a few lines of settings: one of
    // more than 1 MB is none. An empty one holds no keys.
    static constexpr FileSizes kFileSizes{0, qint64(1) << 20};

    // False when the file is missing or cannot be read: `why` says why, in
    // Chinese, and `verdict` is the judge's (a file outside `sizes` included).
    bool load(const QString& file, QString* why = nullptr, FileSizes sizes = kFileSizes,
              JudgedFile::Verdict* verdict = nullptr);
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes the whole file at once. A new file is readable and writable by
    // its owner only; a file that is there keeps its mode and owner.
    bool save(const QString& file, QString* why = nullptr) const;

    static QString encodeValue(const QString& value);
    static QString decodeValue(const QString& text);

private:
    QStringList m_lines;
};

}  // namespace corvane
