#include "platform/ui/document_viewer_lookup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>

#include <map>

namespace corvane {

namespace {

QStringList searchPath(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    QStringList dirs;
    for (const QString& dir : (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        dirs << QDir::cleanPath(dir);
    }
    return dirs;
}

QString homeFolder(const char* variable, const char* underHome)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QDir::homePath() + QLatin1Char('/') + QLatin1String(underHome) : QDir::cleanPath(value);
}

// The data folders in their order of precedence: the user's, then the system's.
QStringList dataFolders()
{
    return QStringList{homeFolder("XDG_DATA_HOME", ".local/share")} +
           searchPath("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// The values of one key in one group of an association or entry file, split
// at ';'. The files are read by hand: QSettings takes ';' and ',' apart its own way.
QStringList groupValues(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inGroup && equals > 0 && line.left(equals).trimmed() == key) {
            return line.mid(equals + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
    }
    return {};
}

QString entryValue(const QString& path, const char* key)
{
    const QStringList values = groupValues(path, QStringLiteral("Desktop Entry"), QLatin1String(key));
    return values.isEmpty() ? QString() : values.join(QLatin1Char(';'));
}

// The .desktop file of a desktop ID: "a-b.desktop" may also live as a/b.desktop.
QString entryFile(const QString& desktopID)
{
    for (const QString& data : dataFolders()) {
        const QString applications = data + QStringLiteral("/applications/");
        QString relative = desktopID;
        while (true) {
            if (QFileInfo(applications + relative).isFile()) {
                return applications + relative;
            }
            const int dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0) {
                break;
            }
            relative[dash] = QLatin1Char('/');
        }
    }
    return QString();
}

std::optional<ViewerCommand> commandOf(const QString& entry, const QString& file)
{
    if (entry.isEmpty() || entryValue(entry, "Hidden") == QStringLiteral("true")) {
        return std::nullopt;
    }
    const QString tryExec = entryValue(entry, "TryExec");
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty()) {
        return std::nullopt;
    }
    QStringList arguments = execArguments(entryValue(entry, "Exec"), file);
    if (arguments.isEmpty()) {
        return std::nullopt;
    }
    const QString program = QStandardPaths::findExecutable(arguments.takeFirst());
    if (program.isEmpty()) {
        return std::nullopt;
    }
    return ViewerCommand{program, arguments};
}

// What the association lists and caches say about one type.
struct Associations {
    QStringList named;  // desktop IDs, best first
    // Per data folder: the IDs the lists of that folder and of the folders
    // before it removed from the type, which its entries no longer offer.
    QList<QSet<QString>> removedAt;
};

QSet<QString> idSet(const QStringList& ids)
{
    QSet<QString> set;
    for (const QString& id : ids) {
        set.insert(id.trimmed());
    }
    return set;
}

// The desktop IDs for a type, best first, as the freedesktop association rules
// order them: each folder's mimeapps.list (desktop-specific first) in the
// config folders, then in the data folders' applications, then the older
// defaults.list and the installed applications' mimeinfo.cache. A removed
// association takes the application from the lists after it and from the
// caches and entries of its own folder and those after it.
Associations associationsFor(const QString& type)
{
    QStringList desktops;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        desktops << desktop.toLower() + QStringLiteral("-mimeapps.list");
    }
    desktops << QStringLiteral("mimeapps.list");
    const QStringList configFolders = QStringList{homeFolder("XDG_CONFIG_HOME", ".config")} +
                                      searchPath("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    const QStringList data = dataFolders();
    QStringList listFolders = configFolders;
    for (const QString& folder : data) {
        listFolders << folder + QStringLiteral("/applications");
    }
    Associations found;
    for (const QString& folder : listFolders) {
        for (const QString& name : desktops) {
            found.named << groupValues(folder + QLatin1Char('/') + name, QStringLiteral("Default Applications"), type);
        }
    }
    QSet<QString> removed;
    for (qsizetype i = 0; i < listFolders.size(); ++i) {
        for (const QString& name : desktops) {
            const QString list = listFolders.at(i) + QLatin1Char('/') + name;
            for (const QString& id : groupValues(list, QStringLiteral("Added Associations"), type)) {
                if (!removed.contains(id.trimmed())) {
                    found.named << id;
                }
            }
            removed.unite(idSet(groupValues(list, QStringLiteral("Removed Associations"), type)));
        }
        if (i >= configFolders.size()) {
            found.removedAt << removed;
        }
    }
    for (qsizetype d = 0; d < data.size(); ++d) {
        const QString applications = data.at(d) + QStringLiteral("/applications/");
        const QString defaults = applications + QStringLiteral("defaults.list");
        const QString cache = applications + QStringLiteral("mimeinfo.cache");
        found.named << groupValues(defaults, QStringLiteral("Default Applications"), type);
        for (const QString& id : groupValues(cache, QStringLiteral("MIME Cache"), type)) {
            if (!found.removedAt.at(d).contains(id.trimmed())) {
                found.named << id;
            }
        }
    }
    found.named.removeDuplicates();
    return found;
}

// The installed entries that list the type in their own MimeType= key, for a
// desktop whose caches were never built: the data folders in their order,
// each with its subfolders (the entry sub/foo.desktop has the ID
// sub-foo.desktop), an ID in an earlier folder hiding the same ID in a later
// one, and within a folder by ID. Their files, first first.
QStringList entriesTaking(const QString& type, const Associations& associations)
{
    QStringList taking;
    QSet<QString> seen;
    const QStringList data = dataFolders();
    for (qsizetype d = 0; d < data.size(); ++d) {
        const QString applications = data.at(d) + QStringLiteral("/applications");
        std::map<QString, QString> byID;
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = QDir(applications).relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            byID.emplace(id, path);  // sub-foo.desktop beside sub/foo.desktop: either is the entry
        }
        for (const auto& [id, path] : byID) {
            if (seen.contains(id)) {
                continue;
            }
            seen.insert(id);
            if (!associations.removedAt.at(d).contains(id) &&
                idSet(groupValues(path, QStringLiteral("Desktop Entry"), QStringLiteral("MimeType"))).contains(type)) {
                taking << path;
            }
        }
    }
    return taking;
}

}  // namespace

QStringList execArguments(const QString& execLine, const QString& file)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    bool namesFile = false;
    for (qsizetype i = 0; i < execLine.size(); ++i) {
        const QChar c = execLine.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < execLine.size()) {
                current += execLine.at(++i);
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (c.isSpace()) {
            if (inArgument) {
                arguments << current;
                current.clear();
                inArgument = false;
            }
        } else if (c == QLatin1Char('%') && i + 1 < execLine.size()) {
            const QChar code = execLine.at(++i);
            if (code == QLatin1Char('%')) {
                current += code;
                inArgument = true;
            } else if (code == QLatin1Char('f') || code == QLatin1Char('F')) {
                current += file;
                inArgument = namesFile = true;
            } else if (code == QLatin1Char('u') || code == QLatin1Char('U')) {
                current += QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
                inArgument = namesFile = true;
            }
            // Icon, name and entry codes (%i %c %k) and deprecated ones give nothing.
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted) {
        return {};
    }
    if (inArgument) {
        arguments << current;
    }
    if (!arguments.isEmpty() && !namesFile) {
        arguments << file;
    }
    return arguments;
}

std::optional<ViewerCommand> findViewerCommand(const QString& file)
{
    // Only handlers of the type's own name: an alias such as image/pdf is
    // claimed by image viewers that cannot show the document.
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    const Associations associations = associationsFor(type);
    for (const QString& desktopID : associations.named) {
        if (std::optional<ViewerCommand> command = commandOf(entryFile(desktopID.trimmed()), file)) {
            return command;
        }
    }
    // What the lists and caches name comes first; an entry is read for its
    // own MimeType= key only when they name nothing that runs, as on a
    // system whose caches no tool has written.
    for (const QString& entry : entriesTaking(type, associations)) {
        if (std::optional<ViewerCommand> command = commandOf(entry, file)) {
            return command;
        }
    }
    return std::nullopt;
}

}  // namespace corvane
