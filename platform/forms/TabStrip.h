#pragma once
// The tab strip: tabs with a caption, a key, a tag and a tool tip, counted from 1, and the
// selected tab. Click is raised after the selected tab changes, by the user or by code;
// BeforeClick first, and a handler that cancels keeps the selection where it was.
//
// Errors: 35600 for an index outside the tabs, 35601 for a key no tab has, 35602 for a
// key already used.
#include <QTabBar>
#include <QVariant>
#include <memory>
#include <vector>

namespace forms {

class TabStrip;

class Tab {
public:
    const QString& Key() const { return m_key; }
    void setKey(const QString& key);
    qint32 Index() const;
    QVariant Tag;
    QString Caption() const;
    void setCaption(const QString& caption);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool Selected() const;
    void setSelected(bool selected);

private:
    friend class Tabs;
    Tab(TabStrip* strip, QString key) : m_strip(strip), m_key(std::move(key)) {}
    TabStrip* m_strip;
    QString m_key;
};

class Tabs {
public:
    qint32 Count() const { return qint32(m_tabs.size()); }
    // index 0 appends.
    Tab& Add(qint32 index = 0, const QString& key = {}, const QString& caption = {});
    Tab& Item(qint32 index) const;
    Tab& Item(const QString& key) const;
    void Remove(qint32 index);
    void Clear();
    auto begin() const { return m_tabs.begin(); }
    auto end() const { return m_tabs.end(); }

private:
    friend class TabStrip;
    friend class Tab;
    explicit Tabs(TabStrip* strip) : m_strip(strip) {}
    TabStrip* m_strip;
    std::vector<std::unique_ptr<Tab>> m_tabs;
};

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    ~TabStrip() override;

    Tabs& tabs() { return m_tabs; }
    // Null when the strip has no tab.
    Tab* SelectedItem() const;
    void setSelectedItem(Tab& tab);

signals:
    void BeforeClick(bool& cancel);
    void Click();

private:
    friend class Tab;
    friend class Tabs;
    void choose(int position);

    Tabs m_tabs{this};
    Tab* m_shown = nullptr;
    bool m_reverting = false;
};

}  // namespace forms
