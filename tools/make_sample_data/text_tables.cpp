/*
 * Parses line-based text sources into table rows. writeProductTexts runs two passes. The first
 * collects lines per (table, key) and per shared block, steered by the current key, block and
 * table that marker lines set. The second writes each (table, key) in first-seen order, numbering
 * items and lines. writeRiderBenefits writes each line at once under the latest code.
 */
#include "text_tables.h"

#include "table_writer.h"

#include "platform/base/error.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <map>
#include <vector>

namespace corvane::sample {

namespace {

// One parsed line: type becomes nType, and newItem is set only for '*' lines.
struct TextLine {
    int type;
    QString text;
    bool newItem;
};

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("make_sample_data"),
                    QStringLiteral("找不到文本文件: %1").arg(file));
    }
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

[[noreturn]] void fail(const QString& file, int line, const QString& why)
{
    // The line number passed in is 1-based, since callers pass i + 1.
    throw Error(ErrorNumber::InvalidArgument, QStringLiteral("make_sample_data"),
                QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(why));
}

const QHash<QString, QString>& tableNames()
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("[特色]"), QStringLiteral("tbProductFeature")},
        {QStringLiteral("[利益]"), QStringLiteral("tbProductAdvantage")},
        {QStringLiteral("[免责]"), QStringLiteral("tbProductExclusions")},
        {QStringLiteral("[红利]"), QStringLiteral("tbProductDividendAndDistribution")},
        {QStringLiteral("[犹豫期]"), QStringLiteral("tbProductCollingoffPeriodSurrender")},
    };
    return names;
}

}  // namespace

void writeProductTexts(Connection& db, const QString& sourceFile)
{
    const QStringList lines = readLines(sourceFile);
    std::map<QString, std::vector<TextLine>> blocks;                          // shared blocks by name
    std::map<QString, std::map<QString, std::vector<TextLine>>> texts;        // table -> key -> lines
    std::vector<std::pair<QString, QString>> order;                           // (table, key) as first seen
    QString key, block, table;
    for (int i = 0; i < lines.size(); ++i) {
        const QString raw = lines.at(i).trimmed();
        if (raw.isEmpty() || raw.startsWith(QLatin1String("//"))) {
            continue;
        }
        const QChar mark = raw.at(0);
        const QString rest = raw.mid(1).trimmed();
        auto target = [&]() -> std::vector<TextLine>& {
            // While a block is open, its lines go to it even after a table line; only an '@' line
            // ends the block.
            if (!block.isEmpty()) {
                return blocks[block];
            }
            if (key.isEmpty() || table.isEmpty()) {
                fail(sourceFile, i + 1, QStringLiteral("text outside a key and table"));
            }
            auto& lines = texts[table][key];
            // A (table, key) pair enters the write order when it is first targeted while still
            // empty.
            if (lines.empty()) {
                order.emplace_back(table, key);
            }
            return lines;
        };
        if (mark == QLatin1Char('@')) {
            // A new key clears the table, so each key must name its table again before any text.
            key = rest;
            block.clear();
            table.clear();
        } else if (mark == QLatin1Char('%')) {
            block = rest;
            key.clear();
        } else if (mark == QLatin1Char('[')) {
            if (!tableNames().contains(raw)) {
                fail(sourceFile, i + 1, QStringLiteral("unknown table %1").arg(raw));
            }
            // The key is kept, so one key can feed several tables in turn.
            table = tableNames().value(raw);
        } else if (mark == QLatin1Char('*')) {
            target().push_back({0, rest, true});
        } else if (mark == QLatin1Char('+')) {
            target().push_back({1, rest, false});
        } else if (mark == QLatin1Char('-')) {
            target().push_back({2, rest, false});
        } else if (mark == QLatin1Char('<')) {
            // A block must be defined above its use, because the lookup sees only the lines read
            // so far.
            if (blocks.find(rest) == blocks.end()) {
                fail(sourceFile, i + 1, QStringLiteral("unknown block %1").arg(rest));
            }
            // The block is copied before target() runs, so including a block into itself does not
            // insert from the vector being grown.
            const std::vector<TextLine> shared = blocks[rest];
            auto& out = target();
            out.insert(out.end(), shared.begin(), shared.end());
        } else {
            fail(sourceFile, i + 1, QStringLiteral("unknown line: %1").arg(raw));
        }
    }

    std::map<QString, TableWriter> writers;
    for (const auto& [tableName, unused] : texts) {
        // try_emplace builds each writer in place, one per table that received lines.
        writers.try_emplace(tableName, db, tableName, QStringList{"sName", "nItem", "nLine", "nType", "sDetail"});
    }
    for (const auto& [tableName, key] : order) {
        int item = 0;
        int line = 0;
        for (const TextLine& l : texts[tableName][key]) {
            // Items count '*' lines, and a key whose first line is '+' or '-' still opens item 1.
            // Example: the lines *, +, -, * give (item, line) 1/1, 1/2, 1/3, 2/1.
            if (l.newItem || item == 0) {
                ++item;
                line = 0;
            }
            writers.at(tableName).row({key, item, ++line, l.type, l.text});
        }
    }
}

void writeRiderBenefits(Connection& db, const QString& sourceFile)
{
    const QStringList lines = readLines(sourceFile);
    TableWriter w(db, QStringLiteral("tbRiderBenefit"), {"sName", "nLine", "sDetail"});
    QString code;
    // Line numbers restart at 1 under each '@' code.
    int line = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString raw = lines.at(i).trimmed();
        // Indented '//' lines are skipped too, since the test runs on the trimmed text.
        if (raw.isEmpty() || raw.startsWith(QLatin1String("//"))) {
            continue;
        }
        if (raw.startsWith(QLatin1Char('@'))) {
            code = raw.mid(1).trimmed();
            line = 0;
            continue;
        }
        if (code.isEmpty()) {
            fail(sourceFile, i + 1, QStringLiteral("text before the first benefit code"));
        }
        // Leading blanks indent the line on the page; trailing ones go.
        QString text = lines.at(i);
        while (!text.isEmpty() && text.back().isSpace()) {
            text.chop(1);
        }
        w.row({code, ++line, text});
    }
}

}  // namespace corvane::sample
