#pragma once
// The command-bar traps of a recording: each watches one button (its Click) or one combo
// box (its Change) of the word processor's command bars and records how to repeat the
// action: for a button the keyboard road from its top-level bar, for a combo box its
// path and new text.
#include "platform/com/Events.h"
#include "platform/word/CommandBars.h"

#include <QString>
#include <memory>
#include <vector>

namespace recorder {

// The command-bar model's constants the traps compare with.
constexpr qint32 msoBarTypePopup = 2;
constexpr qint32 msoBarPopup = 5;
constexpr qint32 msoControlButton = 1;
constexpr qint32 msoControlComboBox = 4;
constexpr qint32 msoControlPopup = 10;

class clsButtonTrap {
public:
    void Sync(const word::ControlPtr& objButton);
    qint32 ID() const { return m_id; }
    void setID(qint32 value) { m_id = value; }
    // The 1-based position of the first control of the pop-up with that caption; 0 for none.
    static qint16 nfnFindControlIndex(const word::ControlPtr& cbPopup, const QString& sCaption);

private:
    void m_objCommandButton_Click(const word::ControlPtr& ctrl);
    void AddEvents(const word::ControlPtr& clicked);

    std::weak_ptr<word::CommandBarControl> m_button;
    com::Subscription m_click;
    qint32 m_id = 0;
};

class clsComboTrap {
public:
    void Sync(const word::ControlPtr& objCombo);

private:
    void m_objComboBox_Change(const word::ControlPtr& ctrl);

    std::weak_ptr<word::CommandBarControl> m_combo;
    com::Subscription m_change;
};

// A collection without keys in creation order; Add numbers the traps from 1.
template <class Trap>
class TrapCollection {
public:
    std::shared_ptr<Trap> Add() {
        auto trap = std::make_shared<Trap>();
        ++m_count;
        if constexpr (requires { trap->setID(0); }) trap->setID(m_count);
        m_traps.push_back(trap);
        return trap;
    }
    qint32 Count() const { return qint32(m_traps.size()); }
    std::shared_ptr<Trap> Item(qint32 index) const { return m_traps.at(size_t(index - 1)); }
    auto begin() const { return m_traps.begin(); }
    auto end() const { return m_traps.end(); }

private:
    std::vector<std::shared_ptr<Trap>> m_traps;
    qint32 m_count = 0;
};
using clsButtonTraps = TrapCollection<clsButtonTrap>;
using clsComboTraps = TrapCollection<clsComboTrap>;

}  // namespace recorder
