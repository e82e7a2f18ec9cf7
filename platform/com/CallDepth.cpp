/*
 * Keeps one counter per thread for each kind of scope, raised by the constructor and lowered by
 * the destructor so that nested scopes add up, and combines them with what Windows and Qt report
 * to decide whether an event may be raised.
 */
#include "platform/com/CallDepth.h"

#include "platform/win/Windows.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace com {
namespace {
thread_local int t_eventDepth = 0;
thread_local int t_synchronousDepth = 0;
thread_local int t_modalDepth = 0;
}  // namespace

EventScope::EventScope() { ++t_eventDepth; }
EventScope::~EventScope() { --t_eventDepth; }
SynchronousCallScope::SynchronousCallScope() { ++t_synchronousDepth; }
SynchronousCallScope::~SynchronousCallScope() { --t_synchronousDepth; }

ModalLoopScope::ModalLoopScope() { ++t_modalDepth; }
ModalLoopScope::~ModalLoopScope() { --t_modalDepth; }

bool inModalLoop() {
    if (t_modalDepth > 0) return true;
    // The cast gives null without an application or with one that has no GUI, so modalWindow is
    // asked only when a QGuiApplication exists.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::modalWindow() != nullptr;
}

int eventDepth() { return t_eventDepth; }
bool isSentMessage() { return win::InSendMessage() != win::FALSE; }
bool CanRaiseEventOnCurrentSTAThread() { return !isSentMessage() && t_synchronousDepth == 0 && !inModalLoop(); }

}  // namespace com
