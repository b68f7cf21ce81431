#pragma once

// The working database refusing a proposal's store or its commit, for the
// tests of the three roads: a reader that keeps the file for the whole wait
// (the commit is refused), a file this account may not write, a file
// damaged past the pages an open reads, a file taken from its folder or
// replaced by another one while the program has it open.
#include "core/connections.h"
#include "platform/db/recordset.h"
#include "support/file_access_override.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <sys/stat.h>

namespace corvane::test {

enum class Refusal { HeldByAReader, ReadOnly, DamagedInside, Removed, Replaced };

struct RefusalCase {
    const char* name;
    Refusal refusal;
    const char* message;  // %1 the working database
};

inline const RefusalCase kRefusalCases[] = {
    {"HeldByAReader", Refusal::HeldByAReader, "保存计划失败：数据库文件%1正被另一程序使用，等待后仍未能访问。"},
    {"ReadOnly", Refusal::ReadOnly, "保存计划失败：数据库文件%1是只读的，本账户不能写入。"},
    {"DamagedInside", Refusal::DamagedInside, "保存计划失败：数据库文件%1已损坏。"},
    {"Removed", Refusal::Removed, "保存计划失败：数据库文件%1在本程序运行期间被删除或移走，请重新启动本程序。"},
    {"Replaced", Refusal::Replaced, "保存计划失败：数据库文件%1在本程序运行期间被另一个文件替换，请重新启动本程序。"},
};

inline void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string refusalName(const ::testing::TestParamInfo<RefusalCase>& info)
{
    return info.param.name;
}

// Overwrites the first page of every table and index of the connection's file, not
// the schema that an open reads, and opens the file again: the damage shows
// at the first statement that reads a table.
inline void damageTablePages(std::unique_ptr<Connection>& connection)
{
    const QString file = connection->fileName();
    Recordset size;
    size.open(QStringLiteral("PRAGMA page_size"), *connection);
    const qint64 page = size.field(0).toInt64();
    size.close();
    QList<qint64> roots;
    Recordset tables;
    tables.open(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE rootpage > 0"), *connection);
    for (; !tables.eof(); tables.moveNext()) {
        roots << tables.field(0).toInt64();
    }
    tables.close();
    connection->close();
    QFile f(file);
    QByteArray noise(static_cast<int>(page), '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 100) % 251);
    if (f.open(QIODevice::ReadWrite)) {
        for (const qint64 root : roots) {
            f.seek((root - 1) * page);
            f.write(noise);
        }
    }
    f.close();
    connection = std::make_unique<Connection>();
    connection->open(file, currentSettings().databasePassword);
}

// Sets the refusal on the open working database while it lives.
class RefusingDatabase {
public:
    explicit RefusingDatabase(Refusal refusal) : m_file(InvestConnection->fileName())
    {
        const QString password = currentSettings().databasePassword;
        switch (refusal) {
        case Refusal::HeldByAReader:
            m_reader.open(m_file, password);
            m_reader.execute(QStringLiteral("BEGIN"));
            m_reader.execute(QStringLiteral("SELECT COUNT(*) FROM tbBaseInfo"));
            break;
        case Refusal::ReadOnly:
            ::chmod(QFile::encodeName(m_file).constData(), 0444);
            m_asAnyAccount.emplace();
            reopen(password);
            break;
        case Refusal::DamagedInside:
            damageTablePages(InvestConnection);
            break;
        case Refusal::Removed:
            // As when the user's data folder is deleted during a session.
            QFile::rename(m_file, aside());
            break;
        case Refusal::Replaced:
            // As when a backup copy is put in its place.
            QFile::copy(m_file, aside());
            ::rename(QFile::encodeName(aside()).constData(), QFile::encodeName(m_file).constData());
            break;
        }
    }
    ~RefusingDatabase()
    {
        if (m_reader.isOpen()) {
            m_reader.execute(QStringLiteral("ROLLBACK"));
        }
        if (QFileInfo::exists(aside())) {
            QFile::remove(m_file);
            QFile::rename(aside(), m_file);
        }
        ::chmod(QFile::encodeName(m_file).constData(), 0644);
    }
    RefusingDatabase(const RefusingDatabase&) = delete;
    RefusingDatabase& operator=(const RefusingDatabase&) = delete;

    const QString& file() const { return m_file; }

private:
    QString aside() const { return m_file + QStringLiteral(".aside"); }

    void reopen(const QString& password)
    {
        InvestConnection = std::make_unique<Connection>();
        InvestConnection->open(m_file, password);
    }

    QString m_file;
    Connection m_reader;
    std::optional<WithoutFileAccessOverride> m_asAnyAccount;
};

}  // namespace corvane::test
