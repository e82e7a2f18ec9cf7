// QuillonDevServer --data DIR [--port N] [--host ADDRESS] [--https --cert FILE --key FILE] [--max-body BYTES]
// QuillonDevServer --data DIR --add-user LOGIN     (the password is read from standard input)
// QuillonDevServer --data DIR --seed-demo [--demo-login LOGIN] [--release-package FILE]
//                   (the demo institution's lists and its users' own profiles, where the folder has none;
//                    LOGIN, "demo" unless given, is the transcriptionist's; prints each role and its login;
//                    FILE is the package the newer release offers)
// QuillonDevServer --data DIR --feature NAME=Y|N   (sets an institution feature or demo switch, repeatable)
// --pages-port N with --cert and --key also serves the template pages, the release downloads and the
// servlet over HTTPS on port N.
// Exit codes: 0 stopped, 1 cannot listen, 2 bad arguments or a data folder that cannot be written.
#include "devserver/seed/DemoInstitution.h"
#include "devserver/seed/DemoUsers.h"
#include "DevServer.h"
#include "devserver/store/Features.h"
#include "seed/DemoSeed.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {
// The argument as it was given ("--bogus=1") for the first of the option names the parser did
// not know; empty when none was.
QString givenAs(const QStringList& arguments, const QStringList& unknownNames) {
    if (unknownNames.isEmpty()) return {};
    for (const QString& argument : arguments.mid(1)) {
        QString name = argument;
        while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
        if (name.section(QLatin1Char('='), 0, 0) == unknownNames.first()) return argument;
    }
    return unknownNames.first();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Development servlet on loopback for the transcription client.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption data("data", "Data folder (created when missing).", "DIR");
    const QCommandLineOption port("port", "Port to listen on; 0 picks a free one.", "N", "8642");
    const QCommandLineOption host("host", "Address to listen on.", "ADDRESS", "127.0.0.1");
    const QCommandLineOption https("https", "Serve HTTPS with --cert and --key.");
    const QCommandLineOption cert("cert", "Server certificate (PEM).", "FILE");
    const QCommandLineOption key("key", "Server private key (PEM).", "FILE");
    const QCommandLineOption maxBody("max-body", "Largest request body accepted, in bytes.", "BYTES", "33554432");
    const QCommandLineOption addUser("add-user", "Add or replace a user; the password is read from standard input.", "LOGIN");
    const QCommandLineOption seedDemo("seed-demo", "Write the demo institution's lists and its users' profiles where the data folder has none, and end.");
    const QCommandLineOption demoLogin("demo-login", "The demo transcriptionist's login, with --seed-demo.", "LOGIN", "demo");
    const QCommandLineOption releasePackage("release-package", "The package the newer release offers, with --seed-demo.", "FILE");
    const QCommandLineOption feature("feature", "Set an institution feature (request 415) or demo switch to Y or N, and end.",
                                     "NAME=Y|N");
    const QCommandLineOption pagesPort("pages-port", "Also serve the template pages, the release downloads and the servlet over HTTPS (with --cert and --key) on this port.",
                                       "N");
    parser.addOptions({data, port, host, https, cert, key, maxBody, addUser, seedDemo, demoLogin, releasePackage, feature, pagesPort});
    // An option it does not know, or a word that is no option, is a usage error, ended with 2
    // as every program's is, and named as it was given.
    const bool parsed = parser.parse(app.arguments());
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString unknown = parsed ? parser.positionalArguments().first() : givenAs(app.arguments(), parser.unknownOptionNames());
        std::cerr << "QuillonDevServer: "
                  << (unknown.isEmpty() ? parser.errorText() : QStringLiteral("unknown argument ") + unknown).toStdString() << "\n";
        return 2;
    }
    if (parser.isSet(help)) parser.showHelp(0);
    if (!parser.isSet(data)) {
        std::cerr << "QuillonDevServer: --data is required\n";
        return 2;
    }

    devserver::ServerOptions options;
    options.dataFolder = parser.value(data);
    options.host = parser.value(host);
    bool portRead = false;
    options.port = parser.value(port).toInt(&portRead);
    if (!portRead || options.port < 0 || options.port > 65535) {
        std::cerr << "--port takes a number from 1 to 65535 (0 picks a free port), not \"" << parser.value(port).toStdString() << "\"\n";
        return 2;
    }
    bool maxBodyRead = false;
    options.maxBodyBytes = parser.value(maxBody).toLongLong(&maxBodyRead);
    if (!maxBodyRead || options.maxBodyBytes < 1) {
        std::cerr << "--max-body takes a number of bytes above 0\n";
        return 2;
    }
    if (parser.isSet(pagesPort)) {
        bool read = false;
        options.templatePagesPort = parser.value(pagesPort).toInt(&read);
        if (!read || options.templatePagesPort < 0 || options.templatePagesPort > 65535) {
            std::cerr << "--pages-port takes a number from 1 to 65535 (0 picks a free port)\n";
            return 2;
        }
    }
    options.https = parser.isSet(https);
    options.certificateFile = parser.value(cert);
    options.keyFile = parser.value(key);
    options.controlPath = true;

    std::optional<devserver::DevServer> server;
    try {
        if (parser.isSet(addUser)) {
            std::string password;
            std::getline(std::cin, password);
            if (!password.empty() && password.back() == '\r') password.pop_back();
            devserver::DataFolder(options.dataFolder).addUser(parser.value(addUser), QString::fromStdString(password));
            return 0;
        }
        if (parser.isSet(seedDemo)) {
            devserver::DataFolder folder(options.dataFolder);
            devserver::seedDemoLists(folder);
            devserver::seedDemoInstitution(folder, parser.value(releasePackage));
            const QString transcriptionist = parser.value(demoLogin);
            if (!devserver::DataFolder::isFolderLogin(transcriptionist))
                std::cerr << "QuillonDevServer: the login \"" << transcriptionist.toStdString()
                          << "\" cannot have a profile of its own (letters, digits, '.', '_' and '-' only): it gets the institution's\n";
            devserver::seedDemoUsers(folder, transcriptionist);
            // Each role and its login, for the demo run to make the users with their passwords.
            for (const devserver::DemoRole& role : devserver::demoRoles(transcriptionist))
                std::cout << role.name.toStdString() << '\t' << role.login.toStdString() << '\n';
            return 0;
        }
        if (parser.isSet(feature)) {
            devserver::DataFolder folder(options.dataFolder);
            for (const QString& setting : parser.values(feature))
                devserver::setFeature(folder, setting.section(u'=', 0, 0), setting.section(u'=', 1));
            return 0;
        }
        server.emplace(options);
    } catch (const std::exception& e) {
        std::cerr << "QuillonDevServer: " << e.what() << '\n';
        return 2;
    }

    // Signals are taken by this thread alone, so the server's threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        server->start();
    } catch (const std::exception& e) {
        std::cerr << "QuillonDevServer: " << e.what() << '\n';
        return 1;
    }
    std::cout << "Servlet: " << server->servletUrl().toStdString() << "\nInformation: "
              << server->informationUrl().toStdString()
              << (server->templatePagesUrl().isEmpty() ? std::string()
                                                       : "\nTemplate pages: " + server->templatePagesUrl().toStdString() + "/Norvane/")
              << "\nControl: " << server->baseUrl().toStdString()
              << "/control/ (X-Control-Token from " << server->controlTokenFile().toStdString() << ")\n" << std::flush;
    int received = 0;
    sigwait(&stopSignals, &received);
    server->stop();
    return 0;
}
