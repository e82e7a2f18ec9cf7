// The forms each component has loaded, the stacking order, and the session's end.
#include "Form.h"
#include "FormRegistry.h"

#include <algorithm>

namespace forms {
namespace registry {

// Built at first use, so it is ready even for code that runs during static initialisation. The
// list holds plain pointers and deletes no form.
std::vector<Form*>& loaded() {
    static std::vector<Form*> forms;
    return forms;
}

std::vector<Form*>& stacking() {
    static std::vector<Form*> forms;
    return forms;
}

void forget(Form* form) {
    std::erase(loaded(), form);
    std::erase(stacking(), form);
}

// The front comes first, with topmost forms ahead of ordinary ones. From T, A, B, bringing up B
// gives T, B, A; a topmost form goes before T.
void bringToFront(Form* form) {
    auto& order = stacking();
    std::erase(order, form);
    const auto firstOrdinary = std::find_if(order.begin(), order.end(), [](Form* f) { return !f->isTopMost(); });
    order.insert(form->isTopMost() ? order.begin() : firstOrdinary, form);
}

}  // namespace registry

std::vector<Form*> loadedForms(win::ComponentId component) {
    std::vector<Form*> forms;
    for (Form* form : registry::loaded())
        if (form->component() == component) forms.push_back(form);
    return forms;
}

std::vector<Form*> loadedForms() { return loadedForms(win::currentComponent()); }

Form* loadedForm(const QString& name) {
    for (Form* form : loadedForms())
        if (form->objectName().compare(name, Qt::CaseInsensitive) == 0) return form;
    return nullptr;
}

bool modalFormShown() {
    const auto forms = loadedForms();
    return std::any_of(forms.begin(), forms.end(), [](Form* form) { return form->isModal() && form->isVisible(); });
}

std::vector<Form*> zOrder() { return registry::stacking(); }

// Covers the forms of every component. All are asked before the first is unloaded, so one refusal
// stops the end before finishUnload has run for any.
bool endSession() {
    // A copy, because unloading can change the registry's list during the loops.
    const std::vector<Form*> forms = registry::loaded();
    for (Form* form : forms)
        if (!form->askToUnload(AppWindows)) return false;
    for (Form* form : forms)
        if (form->isLoaded()) form->finishUnload();
    return true;
}

}  // namespace forms
