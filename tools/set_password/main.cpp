// Writes the sign-in account into a settings file: the user name and a
// libsodium hash of the password (the password itself is never stored).
//   set_password <settings.ini> <user name> [password]
// Without a password argument the password is read from standard input.
#include "platform/base/settings.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sodium.h>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: set_password <settings.ini> <user name> [password]\n");
        return 2;
    }
    if (sodium_init() < 0) {
        std::fprintf(stderr, "set_password: libsodium could not start\n");
        return 1;
    }
    QString password;
    if (args.size() == 4) {
        password = args.at(3);
    } else {
        QTextStream in(stdin);
        password = in.readLine();
    }
    if (password.isEmpty()) {
        std::fprintf(stderr, "set_password: the password must not be empty\n");
        return 2;
    }
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        std::fprintf(stderr, "set_password: out of memory while hashing\n");
        return 1;
    }
    corvane::Settings settings = corvane::Settings::load(args.at(1));
    settings.userName = args.at(2);
    settings.passwordHash = QString::fromLatin1(hash);
    settings.save(args.at(1));
    return 0;
}
