#include "ClientLibrary.h"

#include "clsFormHandler.h"
#include "qnClientCommonCode.h"
#include "quillonPenmanTalker.h"

namespace clientlib {
namespace {

// Kept in the module state of the component that loaded the library.
struct LoadedLibrary {
    std::shared_ptr<ClientLibrary> library;
    ClientLibrary* self = nullptr;  // set in the library's own context
};

}  // namespace

std::shared_ptr<ClientLibrary> ClientLibrary::loadedIntoCurrent() {
    LoadedLibrary& loaded = trace::current().module<LoadedLibrary>();
    if (loaded.self) return loaded.self->shared_from_this();
    if (!loaded.library) {
        loaded.library = std::make_shared<ClientLibrary>();
        loaded.library->context().module<LoadedLibrary>().self = loaded.library.get();
    }
    return loaded.library;
}

ClientLibrary::ClientLibrary() : m_context(QStringLiteral("QuillonClientDLL"), QStringLiteral("QuillonClientDLL")) {}

ClientLibrary::~ClientLibrary() = default;

quillonPenmanTalker& ClientLibrary::form() {
    if (!m_form) {
        m_form = std::make_unique<quillonPenmanTalker>(*this);
        m_form->Form_Load();
        if (m_formHandler) m_formHandler->setUp(*m_form);
    }
    return *m_form;
}

void ClientLibrary::discardForm() {
    if (!m_form) return;
    // A discarded form is not reachable through the cancel command's window any more.
    if (m_commonCode.m_frmPenmanTalker == m_form.get()) qnClientCommonCode::ResetPenmanTalker(*this);
    m_form->Form_Unload();
    m_form.reset();
}

}  // namespace clientlib
