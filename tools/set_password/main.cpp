// Writes the sign-in account into a settings file: the user name and a
// libsodium hash of the password (the password itself is never stored).
//   set_password <settings.ini> <user name>
//   set_password --check <settings.ini> <user name>
// The second form changes nothing: it ends with 0 when the file holds that
// account with the password read, 1 when it holds another (the run script
// prints the sample password only where the staged file still holds it).
// The password is never taken from the command line, where other users could
// see it: on a terminal it is asked for twice without echo, otherwise one line
// is read from standard input. The settings file is left readable by its
// owner only, since it also holds the database password.
#include "platform/base/ini_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// One line of standard input without its line end; false at the end of input.
bool readLine(std::string& line)
{
    if (!std::getline(std::cin, line)) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// Asks on the terminal with echo off; the echo comes back whatever happens.
bool askHidden(const char* prompt, std::string& answer)
{
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    const bool ok = readLine(answer);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    std::fprintf(stderr, "\n");
    return ok;
}

// 0 when the settings hold the user with the password, 1 when not, 2 when
// the file cannot be read or no password is given.
int checkAccount(const QString& file, const QString& user)
{
    corvane::IniFile settings;
    QString why;
    if (!settings.load(file, &why)) {
        std::fprintf(stderr, "set_password: cannot read %s: %s\n", qUtf8Printable(file), qUtf8Printable(why));
        return 2;
    }
    std::string password;
    const bool given = isatty(STDIN_FILENO) != 0 ? askHidden("Password: ", password) : readLine(password);
    if (!given || password.empty()) {
        std::fprintf(stderr, "set_password: no password given\n");
        return 2;
    }
    const QByteArray hash =
        settings.value(QStringLiteral("Login"), QStringLiteral("PasswordHash")).value_or(QString()).toLatin1();
    const bool holds = settings.value(QStringLiteral("Login"), QStringLiteral("UserName")) == user &&
                       crypto_pwhash_str_verify(hash.constData(), password.data(),
                                                static_cast<unsigned long long>(password.size())) == 0;
    sodium_memzero(password.data(), password.size());
    return holds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool check = args.size() == 4 && args.at(1) == QStringLiteral("--check");
    if (args.size() != 3 && !check) {
        std::fprintf(stderr,
                     "usage: set_password <settings.ini> <user name>\n"
                     "       set_password --check <settings.ini> <user name>\n"
                     "The password is asked for (or read as one line from standard input), never given as an "
                     "argument.\n");
        return 2;
    }
    if (sodium_init() < 0) {
        std::fprintf(stderr, "set_password: libsodium could not start\n");
        return check ? 2 : 1;
    }
    if (check) {
        return checkAccount(args.at(2), args.at(3));
    }
    // Read first: a file that is there but cannot be read must not be
    // replaced by one holding only the account (its database password lost).
    corvane::IniFile settings;
    QString why;
    if (!settings.load(args.at(1), &why) && QFileInfo::exists(args.at(1))) {
        std::fprintf(stderr, "set_password: cannot read %s: %s\n", qUtf8Printable(args.at(1)), qUtf8Printable(why));
        return 1;
    }
    std::string password;
    if (isatty(STDIN_FILENO) != 0) {
        std::string again;
        if (!askHidden("Password: ", password) || !askHidden("Password again: ", again)) {
            std::fprintf(stderr, "set_password: no password given\n");
            return 2;
        }
        const bool same = password == again;
        sodium_memzero(again.data(), again.size());
        if (!same) {
            std::fprintf(stderr, "set_password: the two passwords differ; nothing was changed\n");
            return 2;
        }
    } else if (!readLine(password)) {
        password.clear();
    }
    if (password.empty()) {
        std::fprintf(stderr, "set_password: the password must not be empty\n");
        return 2;
    }
    char hash[crypto_pwhash_STRBYTES];
    const int hashed = crypto_pwhash_str(hash, password.data(), static_cast<unsigned long long>(password.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(password.data(), password.size());
    if (hashed != 0) {
        std::fprintf(stderr, "set_password: out of memory while hashing\n");
        return 1;
    }
    // A missing file is made anew.
    settings.setValue(QStringLiteral("Login"), QStringLiteral("UserName"), args.at(2));
    settings.setValue(QStringLiteral("Login"), QStringLiteral("PasswordHash"), QString::fromLatin1(hash));
    if (!settings.save(args.at(1), &why)) {
        std::fprintf(stderr, "set_password: cannot write %s: %s\n", qUtf8Printable(args.at(1)), qUtf8Printable(why));
        return 1;
    }
    return 0;
}
