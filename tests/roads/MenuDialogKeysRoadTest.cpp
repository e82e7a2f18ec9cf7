// The word processor's dialogs opened with the mouse from a header field (the tool bar's Word
// Tools, the document's File menu), left by Escape, their Cancel or Close and the window
// manager's close: the keyboard is back in the field with its caret and selection, and the
// letters typed on at once land there, never at the report's caret.
#include "OpenerKeysRoads.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

struct MenuDialog {
    const char* name;
    QStringList path;     // the menu opened with the mouse (a tool bar button or a menu bar's), then its entry
    const char* title;    // the dialog's title
    const char* cancel;   // the caption of the button that leaves it with nothing done; none where it has none
};

const std::vector<MenuDialog>& menuDialogs() {
    static const std::vector<MenuDialog> dialogs = {
        {"CustomizeKeyboard", {"Word Tools", "Customize Keyboard..."}, "^Customize Keyboard$", "Close"},
        {"AutoCorrect", {"Word Tools", "AutoCorrect..."}, "^AutoCorrect$", "Cancel"},
        {"New", {"File", "New"}, "^New$", "Cancel"},
        {"Open", {"File", "Open..."}, "^Open", "Cancel"},
        {"SaveAs", {"File", "Save As..."}, "^Save As", "Cancel"},
        {"Print", {"File", "Print..."}, "^Print$", "Cancel"},
        {"PrintPreview", {"File", "Print Preview"}, "^Print Preview$", ""},
    };
    return dialogs;
}

class MenuDialogKeysRoad : public OpenerKeysRoads, public ::testing::WithParamInterface<KeyboardOrigin> {
protected:
    // The menu's button or entry, then the entry, each clicked as she sees it.
    void pickFromTheMenu(const QStringList& path) {
        const QString first = QStringLiteral("^%1$").arg(QRegularExpression::escape(path.front()));
        QRect at = shownAt(first, QStringLiteral("QToolButton"), 0);
        if (at.isNull()) at = shownAt(first, QStringLiteral("menuitem"));
        ASSERT_FALSE(at.isNull()) << "no menu " << path.front().toStdString() << " shows";
        ASSERT_TRUE(x->click(at.center()));
        for (const QString& entry : path.mid(1))
            ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^%1$").arg(QRegularExpression::escape(entry)), QStringLiteral("menuitem")));
    }
    // The middle of the dialog's button of that caption (its Alt letter's mark aside).
    QPoint buttonIn(const QString& dialog, const QString& caption) const {
        for (const Shown& widget : shown())
            if (widget.window == dialog && widget.type.endsWith(QLatin1String("Button")) && !widget.rect.isEmpty() &&
                QString(widget.caption).remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0)
                return widget.rect.center();
        return {};
    }

    void leave(const MenuDialog& dialog, const QString& exit, size_t step) {
        const std::string after = std::string(dialog.name) + " left by " + exit.toStdString();
        SCOPED_TRACE(after);
        const KeyboardOrigin& origin = GetParam();
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(origin));
        const Values before = valuesNow();
        ASSERT_NO_FATAL_FAILURE(pickFromTheMenu(dialog.path));
        const QString shown = x->waitForWindow(QLatin1String(dialog.title), 20000, {window});
        ASSERT_FALSE(shown.isEmpty()) << "the menu brought up no " << dialog.name << ": " << whatShows();
        ASSERT_TRUE(x->activate(shown)) << dialog.name << " did not take the keyboard: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        const QString letters = lettersOf(step);
        if (exit == QLatin1String("wm-close")) {
            ASSERT_TRUE(x->closeByTheWindowManager(shown));
        } else if (exit == QLatin1String("Escape")) {
            ASSERT_TRUE(x->key({exit}));
        } else {
            const QPoint button = buttonIn(shown, exit);
            ASSERT_FALSE(button.isNull()) << "no button " << exit.toStdString() << " in " << windowText(shown).toStdString();
            ASSERT_TRUE(x->click(button));
        }
        if (!origin.readsKeysOnly) { ASSERT_TRUE(x->type(letters, 60)); }  // at once, as she goes on
        ASSERT_TRUE(closed(QLatin1String(dialog.title))) << exit.toStdString() << " left " << dialog.name << " up";
        ASSERT_NO_FATAL_FAILURE(expectBackIn(origin, before, letters, after));
    }
};

TEST_P(MenuDialogKeysRoad, EachExitGivesTheFieldBackItsKeyboard) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    size_t step = 0;
    for (const MenuDialog& dialog : menuDialogs()) {
        QStringList exits{QStringLiteral("Escape"), QStringLiteral("wm-close")};
        if (*dialog.cancel) exits << QLatin1String(dialog.cancel);
        for (const QString& exit : exits) ASSERT_NO_FATAL_FAILURE(leave(dialog, exit, step++));
    }
}

std::string originName(const ::testing::TestParamInfo<KeyboardOrigin>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(FromTheHeader, MenuDialogKeysRoad, ::testing::Values(kMrnOrigin, kPatientNameOrigin, kSpeakerOrigin, kDateOrigin),
                         originName);

}  // namespace
}  // namespace roads
