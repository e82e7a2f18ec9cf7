#pragma once
// The toolbar of bands and tools: the control owns its tools, each known by a 32-bit ID
// and a name; bands place tools (one tool may stand in several bands, and hiding it hides
// it everywhere). A band is either the strip the user sees or a drop-down band that a
// tool opens. ToolClick hands over the tool clicked; BandOpen comes before a drop-down
// band opens from a tool's click, and a handler that cancels keeps it closed. A drop-down
// button keeps its own click and opens its band from its arrow.
//
// The control's tools are found by key: the ID as decimal text, or the name. Bands and a
// band's tools count from 0. Errors: 35600 for an index outside, 35601 for a key no tool
// has, 35602 for an ID or name already used.
#include <QIcon>
#include <QSize>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QToolBar;

namespace forms {

class Toolbar;
class Band;

class Tool {
public:
    qint32 ID() const { return m_id; }
    const QString& Name() const { return m_name; }
    QVariant Tag;
    QString Caption() const;
    void setCaption(const QString& caption);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool Visible() const;
    void setVisible(bool visible);
    // A separator is drawn as one and takes no click.
    bool Separator() const;
    void setSeparator(bool separator);
    // The picture a button shows in the strip in place of its caption.
    void setPicture(const QIcon& picture);
    // The tool's own property: a hidden tool's action is disabled while it is hidden, but the
    // tool stays as enabled as it was set.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The drop-down band the tool opens, or null.
    Band* SubBand() const { return m_subBand; }
    void setSubBand(Band* band) { m_subBand = band; }
    QAction* action() const { return m_action; }

private:
    friend class Toolbar;
    Tool(Toolbar* bar, qint32 id, QString name);
    qint32 m_id;
    QString m_name;
    QAction* m_action;
    bool m_enabled = true;
    Band* m_subBand = nullptr;
};

class Band {
public:
    const QString& Name() const { return m_name; }
    QString Caption;
    bool isDropDown() const { return m_menu != nullptr; }
    qint32 ToolCount() const { return qint32(m_tools.size()); }
    Tool& ToolAt(qint32 index) const;
    // Places one of the control's tools at the end of the band.
    void Place(Tool& tool);

private:
    friend class Toolbar;
    Band(QString name, QString caption, QToolBar* strip, QMenu* menu) : Caption(std::move(caption)), m_name(std::move(name)), m_strip(strip), m_menu(menu) {}
    QString m_name;
    QToolBar* m_strip;
    QMenu* m_menu;
    std::vector<Tool*> m_tools;
};

class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    Tool& AddTool(qint32 id, const QString& name, const QString& caption = {});
    Tool& Tools(const QString& key) const;
    qint32 BandCount() const { return qint32(m_bands.size()); }
    Band& Bands(qint32 index) const;
    // A strip band shows its tools in the toolbar; a drop-down band opens from a tool.
    Band& AddBand(const QString& name, const QString& caption, bool dropDown);
    // The size of the pictures the strips show.
    void setPictureSize(const QSize& size);
    // Lays the strip out again after tools were shown or hidden.
    void RecalcLayout();
    // The right edge, in the toolbar's pixels, of the tools its strips show (0 for none), so
    // that what a form places on the toolbar can stand clear of them; known before it is
    // shown.
    qint32 ToolsRight() const;
    // What a click on the tool does: its drop-down band opens (unless BandOpen cancels),
    // or ToolClick is raised.
    void click(Tool& tool);
    // Makes a tool placed in a strip a drop-down button: a click on it is its ToolClick, and
    // its arrow opens the band, whose entries raise their own.
    void setDropDownButton(Tool& tool, Band& band);

signals:
    void ToolClick(forms::Tool& tool);
    void BandOpen(forms::Band& band, bool& cancel);

private:
    QWidget* buttonOf(const Tool& tool) const;

    std::vector<std::unique_ptr<Tool>> m_tools;
    std::vector<std::unique_ptr<Band>> m_bands;
};

}  // namespace forms
