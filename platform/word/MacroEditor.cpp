/*
 * Shows the macro projects in a window and edits their modules in place. Each opening first takes
 * hold of the projects of the templates in use, then rebuilds the tree from the shared project
 * list, so a template's modules appear even when no document opened it. Choosing a tree item loads
 * its code, and each edit goes straight back into the module in memory; only Save carries it to
 * disk. The index stored in each module item, the list of shown modules and the chosen index have
 * to stay in step, which is why they are reset together.
 */
#include "MacroEditor.h"

#include "CommandBars.h"
#include "MacroFiles.h"
#include "Macros.h"
#include "platform/prompt/Prompt.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace word {

namespace {

// The projects down the left with their modules; the chosen module's code on the right,
// written back into the module as it is edited.
class MacroEditorView : public QMainWindow {
public:
    MacroEditorView() {
        setObjectName(QStringLiteral("macroEditor"));
        setWindowTitle(QStringLiteral("Microsoft Visual Basic"));
        auto* split = m_split = new QSplitter(this);
        // The explorer is created before the code pane, which makes it pane 0 of the splitter; the
        // stretch factor for pane 1 and the sizes set in fitExplorer rely on that order.
        m_explorer = new QTreeWidget(split);
        m_explorer->setObjectName(QStringLiteral("projectExplorer"));
        m_explorer->setHeaderHidden(true);
        m_code = new QPlainTextEdit(split);
        m_code->setObjectName(QStringLiteral("codeWindow"));
        m_code->setLineWrapMode(QPlainTextEdit::NoWrap);
        split->setStretchFactor(1, 3);
        setCentralWidget(split);
        QAction* save = addToolBar(QStringLiteral("Standard"))->addAction(QStringLiteral("Save"));
        save->setObjectName(QStringLiteral("saveProject"));
        save->setShortcut(QKeySequence::Save);
        connect(save, &QAction::triggered, this, [this] { saveChosenProject(); });
        // Saved and closed from its own menu too, at a size that shows the code.
        QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(save);
        // Closing only hides the window, since it is not set to delete itself on close; its owner
        // keeps the object and can show it again.
        QAction* close = file->addAction(QStringLiteral("&Close"), this, &QWidget::close);
        close->setObjectName(QStringLiteral("closeEditor"));
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Two thirds of the free screen area in each direction: 1920 by 1080 gives 1280 by 720.
        resize((screen ? screen->availableGeometry().size() : QSize(1024, 768)) * 2 / 3);
        connect(m_explorer, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { choose(item); });
        connect(m_code, &QPlainTextEdit::textChanged, this, [this] { writeBack(); });
        statusBar();
    }

    // The projects as they stand now; nothing is chosen.
    void refresh() {
        m_explorer->clear();
        m_modules.clear();
        // Indexes into the old module list are void once it is cleared, so the choice is dropped
        // before the code pane is emptied.
        m_chosen = -1;
        showCode({}, false);
        const VBProjects projects;
        for (qint32 i = 1; i <= projects.Count(); ++i) {
            const auto project = projects.Item(i);
            const QString file = project->FileName.isEmpty() ? QString() : QStringLiteral(" (") + QFileInfo(project->FileName).fileName() + QStringLiteral(")");
            auto* top = new QTreeWidgetItem(m_explorer, {project->Name + file});
            // A locked project shows no modules.
            if (project->Protection != 0) continue;
            for (const auto& module : project->VBComponents()) {
                auto* item = new QTreeWidgetItem(top, {module->Name});
                // The item carries the index its module is about to get in m_modules, so this has
                // to come before the push_back. Project items carry no such value, which is how
                // the other methods tell the two apart.
                item->setData(0, Qt::UserRole, qint32(m_modules.size()));
                m_modules.push_back({project, module});
            }
            top->setExpanded(true);
        }
    }

    // Once shown: the explorer as wide as its longest name (up to half the window), so that
    // none is cut.
    void fitExplorer() {
        m_explorer->resizeColumnToContents(0);
        const int names = m_explorer->columnWidth(0) + m_explorer->frameWidth() * 2 + 8;
        const int whole = m_split->width();
        // The explorer is only ever widened here. In a splitter 1000 wide, names needing 300 turn
        // a pane of 250 into 300 and 700; names needing 600 leave the sizes as they were.
        if (names > m_explorer->width() && names < whole / 2) m_split->setSizes({names, whole - names});
    }

    // The module that holds the macro, chosen, with the caret on its procedure's first line.
    void showProcedure(const QString& macro) {
        // The name is read from its end: "Normal.Tools.Greet" gives procedure Greet, module Tools
        // and project Normal, while "Greet" alone leaves the other two empty, and an empty part
        // matches any module or project.
        const QStringList parts = macro.split(QLatin1Char('.'));
        const QString procedure = parts.last();
        const QString module = parts.size() > 1 ? parts[parts.size() - 2] : QString();
        const QString project = parts.size() > 2 ? parts.first() : QString();
        // Matches only a line that opens a Sub or Function, in any letter case and after optional
        // scope words. The name is escaped to be taken literally, and the closing word boundary
        // keeps "Greet" from matching "GreetAll".
        const QRegularExpression opening(QStringLiteral("^\\s*(?:(?:Public|Private|Friend)\\s+)?(?:Static\\s+)?(?:Sub|Function)\\s+") +
                                             QRegularExpression::escape(procedure) + QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        for (QTreeWidgetItemIterator it(m_explorer); *it; ++it) {
            const QVariant index = (*it)->data(0, Qt::UserRole);
            if (!index.isValid()) continue;
            const Shown& shown = m_modules[size_t(index.toInt())];
            if ((!project.isEmpty() && shown.project->Name.compare(project, Qt::CaseInsensitive) != 0) ||
                (!module.isEmpty() && shown.module->Name.compare(module, Qt::CaseInsensitive) != 0))
                continue;
            const CodeModule& code = shown.module->CodeModule();
            for (qint32 line = 1; line <= code.CountOfLines(); ++line) {
                if (!opening.match(code.Lines(line, 1)).hasMatch()) continue;
                // Making the item current runs choose at once, which fills the code pane; the
                // caret can be placed only after that. Module lines count from 1 and text blocks
                // from 0, hence line - 1 below.
                m_explorer->setCurrentItem(*it);
                QTextCursor caret(m_code->document()->findBlockByNumber(line - 1));
                m_code->setTextCursor(caret);
                m_code->centerCursor();
                m_code->setFocus();
                statusBar()->clearMessage();
                return;
            }
        }
        statusBar()->showMessage(macro + QStringLiteral(" has no code in the projects listed."));
    }

private:
    // Shared ownership keeps a project and its module alive while they are shown, even after the
    // project has left the list.
    struct Shown {
        std::shared_ptr<VBProject> project;
        std::shared_ptr<VBComponent> module;
    };

    void choose(QTreeWidgetItem* item) {
        // A null item, or a project item without an index, counts as no choice and leaves an
        // empty, read-only pane.
        m_chosen = item && item->data(0, Qt::UserRole).isValid() ? item->data(0, Qt::UserRole).toInt() : -1;
        if (m_chosen < 0) {
            showCode({}, false);
            return;
        }
        const CodeModule& code = m_modules[size_t(m_chosen)].module->CodeModule();
        const QString text = code.CountOfLines() > 0 ? code.Lines(1, code.CountOfLines()) : QString();
        showCode(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), true);
    }

    void showCode(const QString& text, bool editable) {
        // Setting the text emits textChanged, which would run writeBack and rewrite the module
        // just read; the flag holds that off while the pane is filled.
        m_loading = true;
        m_code->setPlainText(text);
        m_code->setReadOnly(!editable);
        m_loading = false;
    }

    // Replaces the module's whole text on each edit, so the module is always current and saving
    // has nothing to collect from the pane first.
    void writeBack() {
        if (m_loading || m_chosen < 0) return;
        CodeModule& code = m_modules[size_t(m_chosen)].module->CodeModule();
        code.DeleteLines(1, code.CountOfLines());
        // Adding an empty string would still add one empty line, so a cleared pane leaves the
        // module with no lines at all.
        if (const QString text = m_code->toPlainText(); !text.isEmpty()) code.AddFromString(text);
    }

    void saveChosenProject() {
        if (m_chosen < 0) return;
        const VBProject& project = *m_modules[size_t(m_chosen)].project;
        // Without a file name the target path would be just ".vba", so such a project is turned
        // away before saving.
        if (project.FileName.isEmpty()) {
            statusBar()->showMessage(project.Name + QStringLiteral(" is held by no file and cannot be saved."));
            return;
        }
        try {
            SaveMacroProject(project);
            statusBar()->showMessage(QStringLiteral("Saved ") + MacroProjectFilePath(project.FileName));
        } catch (const rt::Error& e) {
            prompt::service().messageBox(e.description(), 16, windowTitle());
        }
    }

    QSplitter* m_split;
    QTreeWidget* m_explorer;
    QPlainTextEdit* m_code;
    std::vector<Shown> m_modules;
    qint32 m_chosen = -1;
    bool m_loading = false;
};

}  // namespace

MacroEditorWindow::MacroEditorWindow(std::function<QStringList()> templates) : m_templates(std::move(templates)) {}

MacroEditorWindow::~MacroEditorWindow() {
    // One close for each open made in holdTemplateProjects; a project that a document also holds
    // stays listed.
    for (const QString& held : m_held) CloseMacroProject(held);
}

// A template in use holds its project while the window lives, so that code typed into it
// stays until it is saved, also once no document holds the template any more.
void MacroEditorWindow::holdTemplateProjects() {
    if (!m_templates) return;
    for (const QString& path : m_templates()) {
        const QString file = QFileInfo(path).absoluteFilePath();
        // Each file is held once however often the window opens. A second open would raise the
        // project's count beyond what the destructor's single close takes back.
        if (!QFileInfo::exists(file) || m_held.contains(file, Qt::CaseInsensitive)) continue;
        OpenMacroProject(file);
        m_held << file;
    }
}

bool MacroEditorWindow::Visible() const { return m_window && m_window->isVisible(); }

void MacroEditorWindow::SetVisible(bool visible) {
    if (!visible) {
        if (m_window) m_window->hide();
        return;
    }
    // The projects have to be opened before refresh reads the list, or templates no document holds
    // would be left out of the tree.
    holdTemplateProjects();
    if (!m_window) m_window = std::make_unique<MacroEditorView>();
    // The cast holds because a MacroEditorView is the only kind of widget ever stored in m_window.
    auto* view = static_cast<MacroEditorView*>(m_window.get());
    view->refresh();
    m_window->show();
    m_window->raise();
    view->fitExplorer();
}

void MacroEditorWindow::EditMacro(const QString& macro) {
    // This creates the window if needed and rebuilds the tree, so the cast below has a view and
    // the search sees the current projects.
    SetVisible(true);
    static_cast<MacroEditorView*>(m_window.get())->showProcedure(macro);
}

com::Subscription addMenuBar(CommandBars& bars, MacroEditorWindow& editor) {
    const ControlPtr macro = bars.Add(QStringLiteral("Menu Bar"))->Controls().Add(10, QStringLiteral("&Tools"))->Controls().Add(
        10, QStringLiteral("&Macro"));
    const ControlPtr open = macro->Controls().Add(1, QStringLiteral("&Visual Basic Editor"));
    // The handler keeps a reference to the editor, so the editor has to outlive the subscription
    // returned.
    return open->Click.subscribe([&editor](ControlPtr, bool&) { editor.SetVisible(true); });
}

}  // namespace word
