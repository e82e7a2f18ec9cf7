/*
 * Holds the command bars and their controls, finds them by position or by name and passes clicks
 * and text changes on to subscribers. The collections own their members through shared pointers,
 * while the links back to a parent are weak, so parent and child do not keep each other alive. An
 * index or name that is not found raises the same error throughout.
 */
#include "CommandBars.h"

namespace word {
namespace {
// Drops the access-key marks, so "Record New Macro..." finds a control captioned "&Record New
// Macro...".
QString plain(QString caption) { return caption.remove(QChar('&')); }
[[noreturn]] void missing() {
    rt::raise(rt::err::InvalidProcedureCall, rt::standardErrorText(rt::err::InvalidProcedureCall));
}
}  // namespace

ControlPtr CommandBarControls::Item(qint32 index) const {
    if (index < 1 || index > Count()) missing();
    return m_controls[size_t(index - 1)];
}

ControlPtr CommandBarControls::Item(const QString& caption) const {
    for (const ControlPtr& c : m_controls)
        if (plain(c->Caption).compare(plain(caption), Qt::CaseInsensitive) == 0) return c;
    missing();
}

ControlPtr CommandBarControls::Add(qint32 type, const QString& caption) {
    auto control = std::make_shared<CommandBarControl>(type, caption, Count() + 1);
    // The control keeps a weak pointer to itself, which Execute and SetText need to hand it to
    // their subscribers.
    control->self = control;
    control->ParentBar = m_ownerBar;
    control->ParentControl = m_ownerControl;
    // Set before the control is handed out, because Add copies the owner into each new child and
    // children added earlier would not get it.
    control->Controls().setOwner({}, control);
    m_controls.push_back(control);
    return control;
}

void CommandBarControls::setOwner(std::weak_ptr<CommandBar> bar, std::weak_ptr<CommandBarControl> control) {
    m_ownerBar = std::move(bar);
    m_ownerControl = std::move(control);
}

void CommandBarControl::Execute() {
    if (!Enabled) rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available."));
    bool cancel = false;
    Click.fire(self.lock(), cancel);
}

void CommandBarControl::SetText(const QString& text) {
    // Stored before the event fires, so handlers already see the new text.
    Text = text;
    Change.fire(self.lock());
}

std::shared_ptr<CommandBar> CommandBars::Item(qint32 index) const {
    if (index < 1 || index > Count()) missing();
    return m_bars[size_t(index - 1)];
}

std::shared_ptr<CommandBar> CommandBars::Item(const QString& name) const {
    for (const auto& bar : m_bars)
        if (bar->Name.compare(name, Qt::CaseInsensitive) == 0) return bar;
    missing();
}

std::shared_ptr<CommandBar> CommandBars::Add(const QString& name, qint32 position) {
    // Names are unique without regard to case, which leaves Item one bar at most to find by name.
    for (const auto& bar : m_bars)
        if (bar->Name.compare(name, Qt::CaseInsensitive) == 0) missing();
    auto bar = std::make_shared<CommandBar>(name, position == 5 ? 2 : 1, position);
    // Counted before the bar is appended: with two bars present the new one gets index 3, the
    // number under which Item finds it.
    bar->Index = Count() + 1;
    bar->Controls().setOwner(bar, {});
    m_bars.push_back(bar);
    return bar;
}

}  // namespace word
