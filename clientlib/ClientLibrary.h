#pragma once
// The client library as one request server has it loaded: its own trace identity and log
// settings, the flag that traces whole answers, the one request form of the server with
// the module that subclasses its window. What the Windows rule keeps once per process is kept
// here once per loading component, so request servers in one process share nothing.
#include "shared/trace/Context.h"

#include "platform/win/Windows.h"

#include <memory>

namespace clientlib {

class quillonPenmanTalker;
class clsFormHandler;

class ClientLibrary : public std::enable_shared_from_this<ClientLibrary> {
public:
    // The library loaded into the component that runs now, made on its first use there;
    // inside the library's own code, the library itself.
    static std::shared_ptr<ClientLibrary> loadedIntoCurrent();

    ClientLibrary();
    ~ClientLibrary();
    ClientLibrary(const ClientLibrary&) = delete;
    ClientLibrary& operator=(const ClientLibrary&) = delete;

    trace::Context& context() { return m_context; }

    // g_bTraceResponses: complete text answers are traced in full while set.
    bool traceResponses = false;

    // The shared request form, made and loaded on first use, and then set up by the form
    // handler in charge as it set up the form before.
    quillonPenmanTalker& form();
    bool formLoaded() const { return bool(m_form); }
    // Unloads and discards the form; the next use makes a new one.
    void discardForm();
    // The newest form handler takes charge of the forms made from then on; a handler that
    // goes while in charge leaves none.
    void takeChargeOfForms(clsFormHandler& handler) { m_formHandler = &handler; }
    void leaveChargeOfForms(const clsFormHandler& handler) {
        if (m_formHandler == &handler) m_formHandler = nullptr;
    }

    // qnClientCommonCode's module state: the form that receives the cancel command and
    // the window procedure its subclassing replaced.
    struct CommonCode {
        quillonPenmanTalker* m_frmPenmanTalker = nullptr;
        win::WNDPROC previousWindowProc;
    };
    CommonCode& commonCode() { return m_commonCode; }

private:
    trace::Context m_context;
    std::unique_ptr<quillonPenmanTalker> m_form;
    clsFormHandler* m_formHandler = nullptr;
    CommonCode m_commonCode;
};

}  // namespace clientlib
