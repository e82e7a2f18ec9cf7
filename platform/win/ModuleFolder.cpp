/*
 * Reads the folder through a replaceable function pointer held in an atomic, so that threads may
 * swap and read it at once.
 */
#include "platform/win/ModuleFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>

namespace win {
namespace {
std::atomic<ModuleFolderSource> g_source{nullptr};
}  // namespace

QString moduleFolder() {
    if (const ModuleFolderSource source = g_source.load()) return source();
    // applicationDirPath needs an application object; before one exists the working folder stands
    // in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

ModuleFolderSource setModuleFolderSource(ModuleFolderSource source) { return g_source.exchange(source); }

}  // namespace win
