#include "recorder/traps/CommandBarTraps.h"

#include "platform/runtime/Error.h"
#include "recorder/RecorderContext.h"
#include "recorder/journal/modJournalRecorder.h"

namespace recorder {
namespace {
namespace jr = modJournalRecorder;

// What a control sits in: a command bar, or a pop-up control.
struct Parent {
    std::shared_ptr<word::CommandBar> bar;
    word::ControlPtr control;
    bool empty() const { return !bar && !control; }
    QString typeName() const { return bar ? QStringLiteral("CommandBar") : QStringLiteral("CommandBarPopup"); }
};
Parent parentOf(const word::CommandBarControl& control) { return {control.ParentBar.lock(), control.ParentControl.lock()}; }

QString captionOrIndex(const word::CommandBarControl& control) {
    return control.Caption.isEmpty() ? QString::number(control.Index) : control.Caption;
}

void recordProcedure(PROCEDURE_ID id, const QString& text) {
    const EventPtr event = jr::NextPlayBackEvent();
    if (!event) rt::raise(rt::err::ObjectNotSet);
    event->EventType = qint32(RECORDER_EVENT::PROCEDURE_EVENT);
    event->ProcedureID = qint32(id);
    event->setMacroCallString(text);
}
}  // namespace

void clsButtonTrap::Sync(const word::ControlPtr& objButton) {
    trace(QStringLiteral("clsButtonTrap.Sync"), QStringLiteral("Setting button: ") + objButton->Caption);
    m_button = objButton;
    m_click = objButton->Click.subscribe([this](word::ControlPtr ctrl, bool&) { m_objCommandButton_Click(ctrl); });
}

qint16 clsButtonTrap::nfnFindControlIndex(const word::ControlPtr& cbPopup, const QString& sCaption) {
    qint16 position = 0;
    for (const word::ControlPtr& c : cbPopup->Controls()) {
        ++position;
        if (c->Caption == sCaption) return position;
    }
    return 0;
}

void clsButtonTrap::m_objCommandButton_Click(const word::ControlPtr& ctrl) {
    trace::Procedure proc(context(), QStringLiteral("clsButtonTrap.m_objCommandButton_Click"));
    proc.topLevel([&] {
        proc.step();
        const QString caption = ctrl ? ctrl->Caption : QString();
        trace(proc.source(), QStringLiteral("Entering sub.  Control.Name: ") + caption + QStringLiteral(". ID = ") +
                                 QString::number(m_id));
        if (m_button.expired()) {
            trace(proc.source(), QStringLiteral("m_objCommandButton for ") + caption + QStringLiteral(" is uninitialized."));
            return;
        }
        proc.step();
        AddEvents(m_button.lock());
    });
}

void clsButtonTrap::AddEvents(const word::ControlPtr& clicked) {
    trace::Procedure proc(context(), QStringLiteral("clsButtonTrap.AddEvents"));
    originally(proc, [&] {
        const QString& source = proc.source();
        proc.step();
        trace(source, QStringLiteral("Entering sub for control: ") + clicked->Caption, TRACE_LEVEL::tlHEAVYDEBUG);
        std::vector<word::ControlPtr> chain{clicked};
        trace(source, QStringLiteral("Added clicked button to control array"), TRACE_LEVEL::tlHEAVYDEBUG);
        QString barName;
        std::shared_ptr<word::CommandBar> topBar;
        word::ControlPtr current = clicked;
        while (barName.isEmpty()) {
            proc.step();
            trace(source, QStringLiteral("Looping through controls. nIndex = ") + QString::number(chain.size()));
            const Parent parent = parentOf(*current);
            if (parent.empty()) {
                logError(source, QStringLiteral("Object's parent is Nothing."));
                return;
            }
            trace(source, QStringLiteral("Object's parent is a ") + parent.typeName());
            if (parent.bar) {
                topBar = parent.bar;
                const word::ControlPtr shownBy = topBar->Type == msoBarTypePopup ? topBar->ParentControl.lock() : nullptr;
                if (!shownBy) {
                    barName = topBar->Name;
                } else {
                    chain.push_back(shownBy);
                    current = shownBy;
                    trace(source, QStringLiteral("Added parent control of Popup Type CommandBar: ") + shownBy->Caption);
                }
            } else {
                chain.push_back(parent.control);
                current = parent.control;
                if (context().appTrace().traceLevel > 3)
                    trace(source, QStringLiteral("Added control: ") + parent.control->Caption);
            }
        }
        trace(source, QStringLiteral("Control Array LBound: 0. UBound: ") + QString::number(chain.size() - 1));
        proc.step();
        if (topBar->Type == msoBarTypePopup && topBar->Position == msoBarPopup)
            recordProcedure(PROCEDURE_ID::COMMANDBAR_SHOWPOPUP, topBar->Name);
        const word::ControlPtr& onBar = chain.back();
        recordProcedure(PROCEDURE_ID::COMMANDBARCONTROL_SETFOCUS, barName + QLatin1Char('/') + captionOrIndex(*onBar));
        trace(source, QStringLiteral("Added SetFocus event: ") + onBar->Caption);
        jr::AddKeyStrokes(28, 1);
        trace(source, QStringLiteral("Added enter event for first child of command bar."));
        for (qsizetype i = qsizetype(chain.size()) - 2; i >= 0; --i) {
            proc.step();
            const word::ControlPtr& container = chain[size_t(i + 1)];
            const word::ControlPtr& control = chain[size_t(i)];
            if (container->Type != msoControlPopup)
                rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("Unexpected parent type: ") + QString::number(container->Type));
            jr::AddKeyStrokes(208, qint16(nfnFindControlIndex(container, control->Caption) - 1));
            jr::AddKeyStrokes(control->Type == msoControlPopup ? 15 : 28, 1);
        }
    });
}

void clsComboTrap::Sync(const word::ControlPtr& objCombo) {
    trace(QStringLiteral("clsComboTrap.Sync"), QStringLiteral("Setting combo: ") + objCombo->Caption);
    m_combo = objCombo;
    m_change = objCombo->Change.subscribe([this](word::ControlPtr ctrl) { m_objComboBox_Change(ctrl); });
}

void clsComboTrap::m_objComboBox_Change(const word::ControlPtr& ctrl) {
    trace::Procedure proc(context(), QStringLiteral("clsComboTrap.m_objComboBox_Change"));
    proc.topLevel([&] {
        proc.step();
        trace(proc.source(), QStringLiteral("Entering sub"));
        const word::ControlPtr combo = m_combo.lock();
        if (!combo) {
            trace(QStringLiteral("clsButtonTrap.m_objComboBox_Change"),
                  QStringLiteral("m_objComboBox for ") + (ctrl ? ctrl->Caption : QString()) + QStringLiteral(" is unitialized."));
            return;
        }
        // Up the containers to the command bar; a control without a parent ends the chain,
        // as the model's failure code does.
        QStringList path{QString::number(combo->Index)};
        for (Parent parent = parentOf(*combo); !parent.empty(); parent = parentOf(*parent.control)) {
            if (parent.bar) {
                path << QString::number(parent.bar->Index);
                break;
            }
            path << QString::number(parent.control->Index);
        }
        proc.step();
        std::reverse(path.begin(), path.end());
        const EventPtr event = jr::NextPlayBackEvent();
        if (!event) rt::raise(rt::err::ObjectNotSet);
        event->EventType = qint32(RECORDER_EVENT::PROCEDURE_EVENT);
        event->ProcedureID = qint32(PROCEDURE_ID::CBCOMBOBOX_CHANGE);
        event->setMacroCallString(path.join(QLatin1Char('/')) + QLatin1Char('\t') + (ctrl ? ctrl->Text : combo->Text));
        event->TimeFromStart = jr::dfnTimeFromStart(jr::RecordingStartTime());
    });
}

}  // namespace recorder
