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
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace word {

namespace {

// The projects down the left with their modules; the chosen module's code on the right,
// written back into the module as it is edited.
class MacroEditorView : public QMainWindow {
public:
    MacroEditorView() {
        setObjectName(QStringLiteral("macroEditor"));
        setWindowTitle(QStringLiteral("Microsoft Visual Basic"));
        auto* split = new QSplitter(this);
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
        QAction* close = file->addAction(QStringLiteral("&Close"), this, &QWidget::close);
        close->setObjectName(QStringLiteral("closeEditor"));
        const QScreen* screen = QGuiApplication::primaryScreen();
        resize((screen ? screen->availableGeometry().size() : QSize(1024, 768)) * 2 / 3);
        connect(m_explorer, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { choose(item); });
        connect(m_code, &QPlainTextEdit::textChanged, this, [this] { writeBack(); });
        statusBar();
    }

    // The projects as they stand now; nothing is chosen.
    void refresh() {
        m_explorer->clear();
        m_modules.clear();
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
                item->setData(0, Qt::UserRole, qint32(m_modules.size()));
                m_modules.push_back({project, module});
            }
            top->setExpanded(true);
        }
    }

private:
    struct Shown {
        std::shared_ptr<VBProject> project;
        std::shared_ptr<VBComponent> module;
    };

    void choose(QTreeWidgetItem* item) {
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
        m_loading = true;
        m_code->setPlainText(text);
        m_code->setReadOnly(!editable);
        m_loading = false;
    }

    void writeBack() {
        if (m_loading || m_chosen < 0) return;
        CodeModule& code = m_modules[size_t(m_chosen)].module->CodeModule();
        code.DeleteLines(1, code.CountOfLines());
        if (const QString text = m_code->toPlainText(); !text.isEmpty()) code.AddFromString(text);
    }

    void saveChosenProject() {
        if (m_chosen < 0) return;
        const VBProject& project = *m_modules[size_t(m_chosen)].project;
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

    QTreeWidget* m_explorer;
    QPlainTextEdit* m_code;
    std::vector<Shown> m_modules;
    qint32 m_chosen = -1;
    bool m_loading = false;
};

}  // namespace

MacroEditorWindow::MacroEditorWindow() = default;
MacroEditorWindow::~MacroEditorWindow() = default;

bool MacroEditorWindow::Visible() const { return m_window && m_window->isVisible(); }

void MacroEditorWindow::SetVisible(bool visible) {
    if (!visible) {
        if (m_window) m_window->hide();
        return;
    }
    if (!m_window) m_window = std::make_unique<MacroEditorView>();
    static_cast<MacroEditorView*>(m_window.get())->refresh();
    m_window->show();
    m_window->raise();
}

com::Subscription addMenuBar(CommandBars& bars, MacroEditorWindow& editor) {
    const ControlPtr macro = bars.Add(QStringLiteral("Menu Bar"))->Controls().Add(10, QStringLiteral("&Tools"))->Controls().Add(
        10, QStringLiteral("&Macro"));
    const ControlPtr open = macro->Controls().Add(1, QStringLiteral("&Visual Basic Editor"));
    return open->Click.subscribe([&editor](ControlPtr, bool&) { editor.SetVisible(true); });
}

}  // namespace word
