/*
 * Builds a toolbar from QActions: each tool wraps one action, and a band adds that action to a
 * QToolBar strip or to a QMenu. AddTool creates a tool, AddBand a band, and Place joins them. A
 * triggered action reaches click, which raises ToolClick or, for a tool with a drop-down SubBand,
 * asks BandOpen and pops the menu up. Tools and bands are held by pointer, so references to them
 * stay valid as more are added.
 */
#include "Toolbar.h"

#include "Collections.h"
#include "SizedWhenOpened.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {

// The action carries the tool's name, so that what reads the running program names the tool.
Tool::Tool(Toolbar* bar, qint32 id, QString name) : m_id(id), m_name(std::move(name)), m_action(new QAction(bar)) {
    m_action->setObjectName(m_name.trimmed());
}

QString Tool::Caption() const { return m_action->text(); }
// A tool without a caption only keeps its neighbours apart: a separator in the strip, and
// no empty item in the menu of the tools that do not fit.
void Tool::setCaption(const QString& caption) {
    m_action->setText(caption);
    // Each caption decides this afresh, so a setSeparator that should last comes after it.
    m_action->setSeparator(caption.isEmpty());
}
QString Tool::ToolTipText() const { return m_action->toolTip(); }
void Tool::setToolTipText(const QString& text) { m_action->setToolTip(text); }
bool Tool::Visible() const { return m_action->isVisible(); }
void Tool::setVisible(bool visible) { m_action->setVisible(visible); }
bool Tool::Separator() const { return m_action->isSeparator(); }
void Tool::setSeparator(bool separator) { m_action->setSeparator(separator); }
void Tool::setPicture(const QIcon& picture) { m_action->setIcon(picture); }
void Tool::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}

Tool& Band::ToolAt(qint32 index) const {
    // checkIndex counts from 1 and this index from 0; widening first keeps the largest qint32 from
    // overflowing. With three tools, index 2 is checked as 3 and passes.
    collection::checkIndex(qint64(index) + 1, ToolCount());
    return *m_tools[size_t(index)];
}

void Band::Place(Tool& tool) {
    m_tools.push_back(&tool);
    if (m_menu)
        m_menu->addAction(tool.action());
    else
        m_strip->addAction(tool.action());
}

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

Toolbar::~Toolbar() = default;

Tool& Toolbar::AddTool(qint32 id, const QString& name, const QString& caption) {
    // Names clash regardless of case, but tools with empty names may repeat.
    for (const auto& tool : m_tools)
        if (tool->ID() == id || (!name.isEmpty() && tool->Name().compare(name, Qt::CaseInsensitive) == 0)) collection::keyNotUnique();
    m_tools.push_back(std::unique_ptr<Tool>(new Tool(this, id, name)));
    Tool& tool = *m_tools.back();
    tool.setCaption(caption);
    connect(tool.action(), &QAction::triggered, this, [this, &tool] { click(tool); });
    return tool;
}

Tool& Toolbar::Tools(const QString& key) const {
    bool isNumber = false;
    const qint32 id = key.toInt(&isNumber);
    // A key of 12 finds the tool with that ID or that name, whichever was added first. isNumber
    // keeps other text, which converts to 0, from matching ID 0.
    for (const auto& tool : m_tools)
        if ((isNumber && tool->ID() == id) || (!key.isEmpty() && tool->Name().compare(key, Qt::CaseInsensitive) == 0)) return *tool;
    collection::elementNotFound();
}

Band& Toolbar::Bands(qint32 index) const {
    collection::checkIndex(qint64(index) + 1, BandCount());
    return *m_bands[size_t(index)];
}

Band& Toolbar::AddBand(const QString& name, const QString& caption, bool dropDown) {
    QToolBar* strip = nullptr;
    QMenu* menu = nullptr;
    if (dropDown) {
        menu = new QMenu(caption, this);
        sizeWhenOpened(*menu);
    } else {
        strip = new QToolBar(caption, this);
        layout()->addWidget(strip);
    }
    m_bands.push_back(std::unique_ptr<Band>(new Band(name, caption, strip, menu)));
    return *m_bands.back();
}

void Toolbar::setPictureSize(const QSize& size) {
    for (const auto& band : m_bands)
        if (band->m_strip) band->m_strip->setIconSize(size);
}

void Toolbar::RecalcLayout() {
    for (const auto& band : m_bands)
        if (band->m_strip) band->m_strip->adjustSize();
    layout()->activate();
    update();
}

// The strips start at the toolbar's left edge; their size hints hold while no strip is
// shown or laid out yet.
qint32 Toolbar::ToolsRight() const {
    // Strips stand one below another, so the widest counts and not the sum: hints of 200 and 340
    // give 340.
    qint32 right = 0;
    for (const auto& band : m_bands)
        if (band->m_strip) right = std::max(right, band->m_strip->sizeHint().width());
    return right;
}

void Toolbar::click(Tool& tool) {
    Band* band = tool.SubBand();
    if (!band || !band->m_menu) {
        emit ToolClick(tool);
        return;
    }
    bool cancel = false;
    emit BandOpen(*band, cancel);
    if (cancel) return;
    QWidget* button = buttonOf(tool);
    // Opens under the button's lower left corner, or under the toolbar's when no strip has a
    // button for the tool.
    band->m_menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : mapToGlobal(QPoint(0, height())));
}

// The tool must already be placed in a strip, or it has no button here. Its SubBand is left alone:
// while that is null, a click still raises ToolClick.
void Toolbar::setDropDownButton(Tool& tool, Band& band) {
    auto* button = qobject_cast<QToolButton*>(buttonOf(tool));
    if (!button || !band.m_menu) collection::elementNotFound();
    button->setMenu(band.m_menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

QWidget* Toolbar::buttonOf(const Tool& tool) const {
    for (const auto& strip : m_bands)
        if (QWidget* button = strip->m_strip ? strip->m_strip->widgetForAction(tool.action()) : nullptr) return button;
    return nullptr;
}

}  // namespace forms
