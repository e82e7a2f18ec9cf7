// Every message of the command window's table has the row that acts on it once the main
// window is up: a command without one would show only when its key is pressed.
#include "MainWindowFixture.h"

#include "editor/commands/modContainerWndProc.h"
#include "editor/commands/tests/CommandFakes.h"
#include "shared/editorutil/ContainerCommands.h"

namespace {

using editortest::MainWindow;

TEST_F(MainWindow, EveryCommandOfTheTableHasItsRow) {
    editortest::CommandFakes fakes;
    container = std::make_unique<editor::frmContainer>(parts());
    container->SetCommandTargets(fakes.targets());
    container->Init(0, QStringLiteral("10.0.7.1"), QStringLiteral("Dec19_0511"));
    QStringList missing;
    for (const ContainerCommand::Row& row : ContainerCommand::kRows)
        if (!modContainerWndProc::HasCommandRow(row.message)) missing << QLatin1String(row.name);
    EXPECT_TRUE(missing.isEmpty()) << "commands of shared/editorutil/ContainerCommands.h without the row that acts on them "
                                      "(SetCommandRow in editor/commands/ or editor/mainwindow/ContainerPanels.cpp): "
                                   << missing.join(", ").toStdString();
}

}  // namespace
