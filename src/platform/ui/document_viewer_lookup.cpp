#include "platform/ui/document_viewer_lookup.h"

#include "platform/base/event_log.h"
#include "platform/base/judged_file.h"

#include <QDir>
#include <QDirIterator>
#include <QList>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <map>
#include <vector>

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

// The most bytes an association list, a cache or a desktop entry can have:
// the caches of a system with thousands of applications hold a few hundred
// KB, an entry with every translation of its name tens of KB.
constexpr FileSizes kKeyFileSizes{0, qint64(4) << 20};

// One association list, cache or desktop entry, as its lines. The files are
// read by hand: QSettings takes ';' and ',' apart its own way.
class KeyFile {
public:
    explicit KeyFile(const QByteArray& bytes) : m_lines(QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {}

    // The values of the first line of a key in one group, split at ';'.
    QStringList values(const QString& group, const QString& key) const
    {
        bool inGroup = false;
        for (const QString& raw : m_lines) {
            const QString line = raw.trimmed();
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

    QString entryValue(const char* key) const
    {
        return values(QStringLiteral("Desktop Entry"), QLatin1String(key)).join(QLatin1Char(';'));
    }

private:
    QStringList m_lines;
};

// The files one lookup reads, each judged and read once. What is not there
// is passed over without a word; what is there but refused (a pipe, a
// device, a folder, a file this account may not read or of a size no such
// file has) is passed over just the same, without waiting for it, and its
// file and cause go to the event log once.
class KeyFiles {
public:
    // nullptr when the file is not read.
    const KeyFile* find(const QString& path)
    {
        auto known = m_files.find(path);
        if (known == m_files.end()) {
            known = m_files.emplace(path, read(path)).first;
        }
        return known->second ? &*known->second : nullptr;
    }

private:
    static std::optional<KeyFile> read(const QString& path)
    {
        JudgedFile file(path, kKeyFileSizes);
        std::optional<QByteArray> bytes = file.readAll();
        if (bytes) {
            return KeyFile(*bytes);
        }
        // A file below something that is no folder (an ID's vendor prefix
        // taken as a folder) is not there either.
        if (file.verdict() != JudgedFile::Verdict::Missing && file.systemError() != ENOTDIR) {
            eventLog().write(QStringLiteral("OpenDocument"), path + QStringLiteral("：") + file.reason());
        }
        return std::nullopt;
    }

    std::map<QString, std::optional<KeyFile>> m_files;
};

QStringList groupValues(KeyFiles& files, const QString& path, const QString& group, const QString& key)
{
    const KeyFile* file = files.find(path);
    return file != nullptr ? file->values(group, key) : QStringList();
}

// The .desktop file of a desktop ID: "a-b.desktop" may also live as a/b.desktop.
const KeyFile* entryFile(KeyFiles& files, const QString& desktopID)
{
    for (const QString& data : dataFolders()) {
        const QString applications = data + QStringLiteral("/applications/");
        QString relative = desktopID;
        while (true) {
            if (const KeyFile* entry = files.find(applications + relative)) {
                return entry;
            }
            const int dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0) {
                break;
            }
            relative[dash] = QLatin1Char('/');
        }
    }
    return nullptr;
}

std::optional<ViewerCommand> commandOf(const KeyFile* entry, const QString& file)
{
    if (entry == nullptr || entry->entryValue("Hidden") == QStringLiteral("true")) {
        return std::nullopt;
    }
    const QString tryExec = entry->entryValue("TryExec");
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty()) {
        return std::nullopt;
    }
    QStringList arguments = execArguments(entry->entryValue("Exec"), file);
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
Associations associationsFor(KeyFiles& files, const QString& type)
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
            found.named << groupValues(files, folder + QLatin1Char('/') + name, QStringLiteral("Default Applications"), type);
        }
    }
    QSet<QString> removed;
    for (qsizetype i = 0; i < listFolders.size(); ++i) {
        for (const QString& name : desktops) {
            const QString list = listFolders.at(i) + QLatin1Char('/') + name;
            for (const QString& id : groupValues(files, list, QStringLiteral("Added Associations"), type)) {
                if (!removed.contains(id.trimmed())) {
                    found.named << id;
                }
            }
            removed.unite(idSet(groupValues(files, list, QStringLiteral("Removed Associations"), type)));
        }
        if (i >= configFolders.size()) {
            found.removedAt << removed;
        }
    }
    for (qsizetype d = 0; d < data.size(); ++d) {
        const QString applications = data.at(d) + QStringLiteral("/applications/");
        const QString defaults = applications + QStringLiteral("defaults.list");
        const QString cache = applications + QStringLiteral("mimeinfo.cache");
        found.named << groupValues(files, defaults, QStringLiteral("Default Applications"), type);
        for (const QString& id : groupValues(files, cache, QStringLiteral("MIME Cache"), type)) {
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
// one, and within a folder by ID; first first. What is no entry that can be
// read hides nothing. Pipes and devices are walked too, to be refused by
// name: a link to a device looks like a file to the walk.
std::vector<const KeyFile*> entriesTaking(KeyFiles& files, const QString& type, const Associations& associations)
{
    std::vector<const KeyFile*> taking;
    QSet<QString> seen;
    const QStringList data = dataFolders();
    for (qsizetype d = 0; d < data.size(); ++d) {
        const QString applications = data.at(d) + QStringLiteral("/applications");
        std::map<QString, QStringList> byID;  // sub-foo.desktop beside sub/foo.desktop: either is the entry
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = QDir(applications).relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            byID[id] << path;
        }
        for (const auto& [id, paths] : byID) {
            if (seen.contains(id)) {
                continue;
            }
            const KeyFile* entry = nullptr;
            for (qsizetype p = 0; p < paths.size() && entry == nullptr; ++p) {
                entry = files.find(paths.at(p));
            }
            if (entry == nullptr) {
                continue;
            }
            seen.insert(id);
            if (!associations.removedAt.at(d).contains(id) &&
                idSet(entry->values(QStringLiteral("Desktop Entry"), QStringLiteral("MimeType"))).contains(type)) {
                taking.push_back(entry);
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

std::optional<ViewerCommand> findPdfViewerCommand(const QString& file)
{
    // The type is known, not asked of the shared MIME database: that would
    // read the account's own database files unjudged (a pipe put there held
    // the window for good), and a database without the type found no viewer.
    // Only handlers of the type's own name: an alias such as image/pdf is
    // claimed by image viewers that cannot show the document.
    const QString type = QStringLiteral("application/pdf");
    KeyFiles files;
    const Associations associations = associationsFor(files, type);
    for (const QString& desktopID : associations.named) {
        if (std::optional<ViewerCommand> command = commandOf(entryFile(files, desktopID.trimmed()), file)) {
            return command;
        }
    }
    // What the lists and caches name comes first; an entry is read for its
    // own MimeType= key only when they name nothing that runs, as on a
    // system whose caches no tool has written.
    for (const KeyFile* entry : entriesTaking(files, type, associations)) {
        if (std::optional<ViewerCommand> command = commandOf(entry, file)) {
            return command;
        }
    }
    return std::nullopt;
}

}  // namespace corvane
