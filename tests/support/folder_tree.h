#pragma once

// Folder helpers of the tests that copy, protect and compare program folders.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace foldertree {

// Everything under root (root too) readable by all; writable by its owner
// only when `writable`.
inline void setTreeWritable(const QString& root, bool writable)
{
    const auto dirPermissions = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                QFile::ReadOther | QFile::ExeOther | (writable ? QFile::WriteOwner : QFile::Permissions());
    const auto filePermissions =
        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | (writable ? QFile::WriteOwner : QFile::Permissions());
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const bool executable = info.isFile() && info.isExecutable();
        QFile::setPermissions(path, info.isDir() || executable ? dirPermissions : filePermissions);
    }
    QFile::setPermissions(root, dirPermissions);
}

inline bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to)) {
        return false;
    }
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// Every entry under root by its relative path: a file by a digest of its
// bytes, a folder by a mark, so that any change of the tree shows.
inline QMap<QString, QByteArray> treeContents(const QString& root)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (QFileInfo(path).isDir()) {
            contents.insert(relative, QByteArrayLiteral("<folder>"));
            continue;
        }
        QFile file(path);
        contents.insert(relative, file.open(QIODevice::ReadOnly)
                                      ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()
                                      : QByteArrayLiteral("<unreadable>"));
    }
    return contents;
}

}  // namespace foldertree
