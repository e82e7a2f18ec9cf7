// Control arrays: further elements made at run time from element 0.
#include "ComboBox.h"
#include "ControlFactory.h"
#include "Form.h"

#include "platform/runtime/Error.h"

#include <algorithm>

namespace forms {
namespace {

constexpr qint32 elementMissing = 340;
constexpr qint32 alreadyLoaded = 360;
constexpr qint32 designTimeControl = 362;

[[noreturn]] void raiseMissing(qint32 index) {
    rt::raise(elementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
}

}  // namespace

std::vector<Control*> Form::Elements(const QString& name) const {
    std::vector<Control*> elements;
    for (const auto& control : m_controls)
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0) elements.push_back(control.get());
    // A lone control still at index -1 sorts like element 0; stable sorting keeps equal indexes in
    // the order of m_controls.
    std::stable_sort(elements.begin(), elements.end(), [](const Control* a, const Control* b) { return a->Index() < b->Index(); });
    return elements;
}

Control& Form::Element(const QString& name, qint32 index) const {
    // A control not yet in an array has index -1 and answers to 0, so -1 and 0 both find it as
    // element 0.
    for (Control* control : Elements(name))
        if (std::max(control->Index(), 0) == index) return *control;
    raiseMissing(index);
}

Control& Form::Load(const QString& name, qint32 index) {
    // Element 0 is the pattern for the copy, so a name without one raises 340 before the index is
    // even looked at.
    Control& first = Element(name, 0);
    if (index < 0) rt::raise(rt::err::InvalidPropertyValue);
    for (Control* control : Elements(name))
        if (std::max(control->Index(), 0) == index) rt::raise(alreadyLoaded, QStringLiteral("Object already loaded"));
    // Reached only after all checks, so a refused Load leaves a lone control's index at -1.
    first.m_index = 0;
    QWidget* model = first.widget();
    QWidget* widget = nullptr;
    if (model) {
        // The copy shares the pattern's parent, so the Left and Top copied below mean the same
        // place in the same container.
        widget = newControlWidget(first.TypeName(), model->parentWidget(), qobject_cast<TextArea*>(model) != nullptr);
        copyControlSettings(*model, *widget);
        // A new element lies exactly over its pattern and stays hidden until the program shows it.
        widget->hide();
    }
    Control& element = insertControl(first.TypeName(), first.Name(), widget);
    element.m_index = index;
    element.Tag = first.Tag;
    // Width and Height raise an error on a control without a widget, hence the zeros.
    element.setGeometry(first.Left(), first.Top(), model ? first.Width() : 0, model ? first.Height() : 0);
    // A drop-down list's items are not copied, so neither is the text it chose.
    const auto* list = first.as<ComboBox>();
    if (first.hasText() && !(list && list->Style() == 2)) element.setText(first.Text());
    return element;
}

void Form::UnloadElement(const QString& name, qint32 index) {
    Control& element = Element(name, index);
    // The lookup comes first: a missing element raises 340, and an existing element 0 raises 362
    // and stays.
    if (index == 0) rt::raise(designTimeControl, QStringLiteral("Can't unload controls created at design time"));
    dropControl(element);
}

}  // namespace forms
