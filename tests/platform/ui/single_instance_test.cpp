/*
 * Exercises SingleInstance, a lock on a file path whose tryAcquire() answers Acquired,
 * HeldByAnother or Unsafe. While one object holds a lock, a second object on the same path is
 * refused; once the holder is destroyed, the path can be taken again. A path where no lock can be
 * made still answers Acquired. Links and other accounts' files at the path answer Unsafe and keep
 * their contents. defaultLockFile() is checked to give the same path whatever XDG_RUNTIME_DIR and
 * HOME hold.
 */
#include "platform/ui/single_instance.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// True only when every byte was written, so a short write counts as a failure and the case that
// needed the file is skipped.
bool writeText(const QString& file, const QByteArray& text)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A missing or unreadable file reads as an empty array, which never equals "kept", so the checks
// below still fail on it.
QByteArray readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("corvane.lock");
    {
        SingleInstance first(lock);
        ASSERT_EQ(first.tryAcquire(), SingleInstance::Outcome::Acquired);
        SingleInstance second(lock);
        EXPECT_EQ(second.tryAcquire(), SingleInstance::Outcome::HeldByAnother);
    }
    // first and second were destroyed at the closing brace, so the lock is free again for a new
    // holder.
    SingleInstance third(lock);
    EXPECT_EQ(third.tryAcquire(), SingleInstance::Outcome::Acquired);
}

TEST(SingleInstance, ALockThatCannotBeMadeLetsTheProgramRun)
{
    SingleInstance nowhere("/nonexistent-folder/corvane.lock");
    EXPECT_EQ(nowhere.tryAcquire(), SingleInstance::Outcome::Acquired);
}

// What another account may have put at the lock's path in a shared folder
// before the program starts: it is refused, and nothing it points to is
// read, written or removed.
TEST(SingleInstance, ALinkOrAnotherAccountsFileAtTheLockIsRefused)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("corvane.lock");
    const QString target = dir.filePath("target");
    struct Case {
        const char* name;
        std::function<bool()> prepare;  // false: cannot be made here
    };
    const std::vector<Case> cases = {
        {"link to a file", [&] { return writeText(target, "kept") && QFile::link(target, lock); }},
        {"link to nowhere", [&] { return QFile::link(dir.filePath("missing"), lock); }},
        {"another account's file",
         [&] {
             // Only the super-user can give a file away.
             return geteuid() == 0 && writeText(lock, "kept") &&
                    ::chown(QFile::encodeName(lock).constData(), 65534, 65534) == 0;
         }},
        {"a second name of a file",
         [&] {
             // A hard link makes the lock path a second name for target's data rather than a
             // symbolic link, so wasLink stays false and both names read "kept".
             return writeText(target, "kept") &&
                    ::link(QFile::encodeName(target).constData(), QFile::encodeName(lock).constData()) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with neither path present, so one case's leftovers cannot decide the
        // next.
        QFile::remove(lock);
        QFile::remove(target);
        // A case this system or account cannot set up is skipped, not failed.
        if (!c.prepare()) {
            continue;
        }
        // Recorded before tryAcquire so the check below shows whether the link was replaced or
        // removed.
        const bool wasLink = QFileInfo(lock).isSymLink();
        SingleInstance instance(lock);
        EXPECT_EQ(instance.tryAcquire(), SingleInstance::Outcome::Unsafe);
        EXPECT_EQ(QFileInfo(lock).isSymLink(), wasLink);
        // A link to nowhere has no target, so only a target that exists is read.
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(readText(target), "kept");
        }
        // Where the lock is no link, its own contents must be untouched too; for the hard link
        // they are target's.
        if (!wasLink) {
            EXPECT_EQ(readText(lock), "kept");
        }
    }
}

TEST(SingleInstance, OneDefaultLockPerUserWhateverTheEnvironment)
{
    // The saved values are put back before any expectation runs, so a failed check cannot leave
    // this process's environment changed for later tests.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedHome = qgetenv("HOME");
    QTemporaryDir elsewhere;
    const QString plain = SingleInstance::defaultLockFile();
    qputenv("XDG_RUNTIME_DIR", elsewhere.path().toUtf8());
    qputenv("HOME", elsewhere.path().toUtf8());
    const QString withVariables = SingleInstance::defaultLockFile();
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("HOME");
    const QString withoutVariables = SingleInstance::defaultLockFile();
    for (const auto& [name, saved] : {std::pair{"XDG_RUNTIME_DIR", savedRuntime}, std::pair{"HOME", savedHome}}) {
        // isNull tells an unset variable from one set to an empty value, so each is restored as it
        // was found.
        if (saved.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, saved);
        }
    }
    EXPECT_EQ(withVariables, plain);
    EXPECT_EQ(withoutVariables, plain);
    // The default lock must not follow HOME or XDG_RUNTIME_DIR into the temporary folder.
    EXPECT_FALSE(plain.startsWith(elsewhere.path()));
    EXPECT_TRUE(plain.endsWith(".lock"));
}
