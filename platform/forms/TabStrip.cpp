/*
 * Pairs each tab of a QTabBar with a Tab object at the same position in m_tabs. The strip holds
 * the captions and tips, the Tab its key and tag. A move to another tab, by the user or by code,
 * arrives in choose, which asks BeforeClick and then raises Click.
 */
#include "TabStrip.h"

#include "Collections.h"


namespace forms {

qint32 Tab::Index() const { return collection::positionOf(m_strip->m_tabs.m_tabs, this) + 1; }

void Tab::setKey(const QString& key) {
    // A tab may be given its own key again, and empty keys may repeat.
    if (!key.isEmpty() && key != m_key)
        for (const auto& tab : m_strip->m_tabs)
            if (tab->m_key == key) collection::keyNotUnique();
    m_key = key;
}

QString Tab::Caption() const { return m_strip->tabText(Index() - 1); }
void Tab::setCaption(const QString& caption) { m_strip->setTabText(Index() - 1, caption); }
QString Tab::ToolTipText() const { return m_strip->tabToolTip(Index() - 1); }
void Tab::setToolTipText(const QString& text) { m_strip->setTabToolTip(Index() - 1, text); }
bool Tab::Selected() const { return m_strip->currentIndex() == Index() - 1; }

void Tab::setSelected(bool selected) {
    if (selected) m_strip->setSelectedItem(*this);
}

Tab& Tabs::Add(qint32 index, const QString& key, const QString& caption) {
    const qint32 position = collection::placeForNew(m_tabs, index, key);
    // The Tab goes in before the strip's tab: the first tab inserted becomes current at once, and
    // choose then looks it up in m_tabs.
    m_tabs.insert(m_tabs.begin() + position, std::unique_ptr<Tab>(new Tab(m_strip, key)));
    m_strip->insertTab(position, caption);
    return *m_tabs[size_t(position)];
}

Tab& Tabs::Item(qint32 index) const {
    collection::checkIndex(index, Count());
    return *m_tabs[size_t(index - 1)];
}

Tab& Tabs::Item(const QString& key) const { return *collection::byKey(m_tabs, key); }

void Tabs::Remove(qint32 index) {
    Item(index);
    const std::unique_ptr<Tab> removed = std::move(m_tabs[size_t(index - 1)]);
    m_tabs.erase(m_tabs.begin() + (index - 1));
    // Forgotten before removeTab, which may select a neighbour: choose then raises Click without
    // asking BeforeClick about a tab that is gone.
    if (m_strip->m_shown == removed.get()) m_strip->m_shown = nullptr;
    m_strip->removeTab(index - 1);
}

void Tabs::Clear() {
    while (Count() > 0) Remove(Count());
}

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    connect(this, &QTabBar::currentChanged, this, &TabStrip::choose);
}

// The tabs are destroyed before the base class, so no later signal may reach choose.
TabStrip::~TabStrip() { disconnect(this, &QTabBar::currentChanged, this, nullptr); }

Tab* TabStrip::SelectedItem() const {
    const int current = currentIndex();
    return current < 0 ? nullptr : m_tabs.m_tabs[size_t(current)].get();
}

void TabStrip::setSelectedItem(Tab& tab) { setCurrentIndex(tab.Index() - 1); }

// The strip has moved to another tab; a cancel in BeforeClick moves it back.
void TabStrip::choose(int position) {
    if (m_reverting) return;
    Tab* chosen = position < 0 ? nullptr : m_tabs.m_tabs[size_t(position)].get();
    if (m_shown && chosen && chosen != m_shown) {
        bool cancel = false;
        emit BeforeClick(cancel);
        if (cancel) {
            // Moving back emits currentChanged again; the flag makes that nested call return at
            // once.
            m_reverting = true;
            setCurrentIndex(m_shown->Index() - 1);
            m_reverting = false;
            return;
        }
    }
    m_shown = chosen;
    if (chosen) emit Click();
}

}  // namespace forms
