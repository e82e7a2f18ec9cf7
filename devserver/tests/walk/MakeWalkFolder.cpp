// The walk's set-up: the demo's data folder made once for a whole test run, into the folder
// its tests then copy (QUILLON_WALK_FOLDER), rather than once by each of them.
#include "WalkWorld.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: walk_folder <folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir(folder).removeRecursively();
    try {
        devserver::walk::makeTheDemoFolder(folder);
    } catch (const std::exception& failed) {
        std::cerr << failed.what() << "\n";
        return 1;
    }
    return 0;
}
