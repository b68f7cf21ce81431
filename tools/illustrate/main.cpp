// Runs one benefit illustration against the databases of a program folder and
// prints what it wrote: the rows of the product's working table as CSV
// (columns named as in the table), the chart series the product sets, and the
// error if it failed.
//
//   illustrate [--union-premium P1,P2] [--union-sa S1,S2]
//              <program folder> Gender Age ProductID CoverTerm PayingTerm SA
//              AnnuityAge AnnualPremium ExtraTerm
//
// The database password is read from the folder's settings.ini, never from
// the command line. AnnuityAge is a 32-bit number (it carries a premium for
// some products), the other whole numbers are 16-bit. The working tables are
// emptied first, as before every proposal. A chart series is printed only
// with the fields and entries the build wrote.
// Exit code 0 on success, 1 when the illustration (or opening) failed, 2 for
// bad arguments.
#include "core/catalog.h"
#include "core/connections.h"
#include "core/working_tables.h"
#include "illustration/benefit_table_engine.h"
#include "illustration/chart_series.h"
#include "illustration/family_registry.h"
#include "illustration/union_members.h"
#include "platform/base/app_paths.h"
#include "platform/base/error.h"
#include "platform/base/messages.h"
#include "platform/base/settings.h"
#include "platform/db/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

using namespace corvane;

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Message boxes of the core (a database that cannot be opened) go to stderr.
class ConsoleMessages : public Messages {
public:
    MsgResult show(const QString& text, const QString& title, MsgButtons, MsgIcon) override
    {
        std::fprintf(stderr, "illustrate: %s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
        return MsgResult::No;
    }
};

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Amounts without trailing zeros: 4.375, 100000, 0.
QString amountText(Currency amount)
{
    QString text = amount.toString(4);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
        if (text.endsWith(u'.')) {
            text.chop(1);
        }
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString valueText(const Value& value)
{
    if (value.isNull()) {
        return QString();
    }
    if (value.type() == FieldType::Currency) {
        return amountText(value.toCurrency());
    }
    return value.toString();
}

void printTable(const QString& table)
{
    Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table), investDb());
    out() << '[' << table << "]\n";
    QStringList names;
    for (int c = 0; c < rs.fieldCount(); ++c) {
        names << rs.fieldName(c);
    }
    out() << names.join(u',') << '\n';
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            fields << csvField(valueText(rs.field(c)));
        }
        out() << fields.join(u',') << '\n';
    }
}

// Marks that no build writes, so that what a build leaves untouched is not
// printed as if it were its result.
constexpr std::int16_t kUnwritten = std::numeric_limits<std::int16_t>::min();
const Currency kUnwrittenAmount = Currency::fromTicks(std::numeric_limits<std::int64_t>::min());

// The series as at the start of a run, with every number marked unwritten.
void markUnwritten(ChartSeries& series, bool everyOther)
{
    series.nStart = kUnwritten;
    series.nEnd = kUnwritten;
    series.nOverSAYear = kUnwritten;
    series.curValue.fill(kUnwrittenAmount);
    series.bEveryOther = everyOther;
}

void printSeries(const char* name, const ChartSeries& series, bool everyOtherAtStart)
{
    QStringList fields;
    QStringList values;
    const std::pair<const char*, std::int16_t> numbers[] = {
        {"nStart", series.nStart}, {"nEnd", series.nEnd}, {"nOverSAYear", series.nOverSAYear}};
    for (const auto& [field, value] : numbers) {
        if (value != kUnwritten) {
            fields << QLatin1String(field);
            values << QString::number(value);
        }
    }
    const int first = series.nStart != kUnwritten ? std::max<int>(series.nStart, 0) : 0;
    const int last = series.nEnd != kUnwritten ? std::min<int>(series.nEnd, ChartSeries::LastIndex) : ChartSeries::LastIndex;
    QStringList entries;
    for (int age = first; age <= last; ++age) {
        if (series.at(age) != kUnwrittenAmount) {
            entries << QString::number(age) + u',' + amountText(series.at(age));
        }
    }
    if (fields.isEmpty() && entries.isEmpty() && series.bEveryOther == everyOtherAtStart) {
        return;  // the build did not touch this series
    }
    fields << QStringLiteral("bEveryOther");
    values << QString::number(series.bEveryOther ? 1 : 0);
    out() << '[' << name << "]\n" << fields.join(u',') << '\n' << values.join(u',') << '\n';
    if (!entries.isEmpty()) {
        out() << "nAge,curValue\n" << entries.join(u'\n') << '\n';
    }
}

void printError(const Error& error)
{
    out() << "[error]\nnumber,source,description\n"
          << error.number() << ',' << csvField(error.source()) << ',' << csvField(error.description()) << '\n';
}

[[noreturn]] void usage(const QString& why)
{
    std::fprintf(stderr,
                 "illustrate: %s\n"
                 "usage: illustrate [--union-premium P1,P2] [--union-sa S1,S2]\n"
                 "                  <program folder> Gender Age ProductID CoverTerm PayingTerm SA\n"
                 "                  AnnuityAge AnnualPremium ExtraTerm\n",
                 qUtf8Printable(why));
    std::exit(2);
}

std::int16_t wholeNumber(const QString& text, const char* name)
{
    bool ok = false;
    const short value = text.toShort(&ok);
    if (!ok) {
        usage(QStringLiteral("%1 must be a 16-bit whole number: %2").arg(QLatin1String(name), text));
    }
    return value;
}

std::int32_t wholeNumber32(const QString& text, const char* name)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) {
        usage(QStringLiteral("%1 must be a 32-bit whole number: %2").arg(QLatin1String(name), text));
    }
    return value;
}

Currency amount(const QString& text, const char* name)
{
    try {
        return Currency::fromString(text);
    } catch (const Error&) {
        usage(QStringLiteral("%1 must be an amount: %2").arg(QLatin1String(name), text));
    }
}

void setMemberAmounts(UnionMemberAmounts& amounts, const QString& list, const char* option)
{
    const QStringList parts = list.split(u',');
    if (parts.size() != UnionMemberAmounts::LastIndex) {
        usage(QStringLiteral("%1 takes two amounts separated by a comma").arg(QLatin1String(option)));
    }
    for (int i = 0; i < parts.size(); ++i) {
        amounts(i + 1) = amount(parts.at(i), option);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();

    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (arg == QStringLiteral("--union-premium") && hasValue) {
            setMemberAmounts(UnionMemberPremium, args.at(++i), "--union-premium");
        } else if (arg == QStringLiteral("--union-sa") && hasValue) {
            setMemberAmounts(UnionMemberSA, args.at(++i), "--union-sa");
        } else if (arg.startsWith(QStringLiteral("--"))) {
            usage(QStringLiteral("unknown option %1").arg(arg));
        } else {
            positional << arg;
        }
    }
    if (positional.size() != 10) {
        usage(QStringLiteral("a program folder and nine illustration values are needed"));
    }
    const QString folder = QDir(positional.at(0)).absolutePath();
    const IllustrationArgs illustration{wholeNumber(positional.at(1), "Gender"),
                                        wholeNumber(positional.at(2), "Age"),
                                        wholeNumber(positional.at(3), "ProductID"),
                                        wholeNumber(positional.at(4), "CoverTerm"),
                                        wholeNumber(positional.at(5), "PayingTerm"),
                                        amount(positional.at(6), "SA"),
                                        wholeNumber32(positional.at(7), "AnnuityAge"),
                                        amount(positional.at(8), "AnnualPremium"),
                                        wholeNumber(positional.at(9), "ExtraTerm")};

    ConsoleMessages console;
    setMessages(&console);
    setProgramFolder(folder);
    const Settings settings = Settings::load(settingsFile());
    if (!settings.loadError.isEmpty()) {
        std::fprintf(stderr, "illustrate: cannot read %s: %s\n", qUtf8Printable(settingsFile()),
                     qUtf8Printable(settings.loadError));
        return 1;
    }
    setCurrentSettings(settings);
    if (!OpenDatabases()) {
        return 1;
    }
    // As after sign-in: some families read their product's catalog entry.
    try {
        InitProductCatalog();
    } catch (const Error& error) {
        std::fprintf(stderr, "illustrate: %s\n", error.what());
        return 1;
    }

    const IllustrationFamily* family = findIllustrationFamily(illustration.ProductID);
    int status = 0;
    std::optional<Error> failure;
    // As at the start of the program, with every number marked unwritten.
    markUnwritten(ChartSeries1, true);
    markUnwritten(ChartSeries2, false);
    markUnwritten(ChartSeries3, false);
    CashValueAt70 = kUnwrittenAmount;
    try {
        ClearWorkingTables();
        SaveBenefitTableData(illustration);
    } catch (const Error& error) {
        failure = error;
        status = 1;
    }
    try {
        printTable(QLatin1String(family != nullptr ? family->table : "tbBenefitTable"));
        printSeries("ChartSeries1", ChartSeries1, true);
        printSeries("ChartSeries2", ChartSeries2, false);
        printSeries("ChartSeries3", ChartSeries3, false);
        if (CashValueAt70 != kUnwrittenAmount) {
            out() << "[CashValueAt70]\n" << amountText(CashValueAt70) << '\n';
        }
    } catch (const Error& error) {
        std::fprintf(stderr, "illustrate: cannot read back the results: %s\n", qUtf8Printable(error.description()));
        status = 1;
    }
    if (failure) {
        printError(*failure);
    }
    out().flush();
    CloseDatabases();
    setMessages(nullptr);
    return status;
}
