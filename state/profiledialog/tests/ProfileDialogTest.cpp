// The profile settings dialog offscreen with scripted boxes, over a real settings store.
#include "state/profiledialog/frmOptionsDialog.h"
#include "components/enums/SessionEnums.h"
#include "state/settings/OptionSpec.h"
#include "state/settings/tests/SettingsFixture.h"

#include "platform/forms/Twips.h"
#include "tests/support/CaptionCheck.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

struct Opt {
    int id;
    const char* category;
    int guiType;
    const char* value;
    int privilege = 0;
    const char* items = "";  // comma-separated choices
    bool immediate = false;
    const char* name = nullptr;  // "Option <id>" unless given
};

QString element(const Opt& o) {
    QString combo;
    if (*o.items) {
        combo = "<comboItems>";
        for (const QString& item : QString::fromLatin1(o.items).split(',')) combo += "<comboItem>" + item + "</comboItem>";
        combo += "</comboItems>";
    }
    const QString name = o.name ? QString::fromLatin1(o.name) : QStringLiteral("Option %1").arg(o.id);
    return QStringLiteral("<option><optionID>%1</optionID><name>%8</name><category>%2</category><value>%3</value>"
                          "<guiType>%4</guiType><helpText>Help %1</helpText><privilegeRequired>%5</privilegeRequired>"
                          "<whenEffectiveInQN>%6</whenEffectiveInQN>%7</option>")
        .arg(o.id)
        .arg(QString::fromLatin1(o.category), QString::fromLatin1(o.value))
        .arg(o.guiType)
        .arg(o.privilege)
        .arg(o.immediate ? 1 : 0)
        .arg(combo, name);
}

QString options(const std::vector<Opt>& list) {
    QString text;
    for (const Opt& o : list) text += element(o);
    return text;
}

}  // namespace

class ProfileDialog : public ::testing::Test, public SettingsFixture {
protected:
    // A store with the given roaming and login-specific options, and the dialog built over it.
    frmOptionsDialog& open(const std::vector<Opt>& roaming, qint32 privileges = 7, const std::vector<Opt>& login = {}) {
        host.login = "jsmith";
        if (!login.empty())
            write("LoginSpecific.xml", ("<InfoResponse><jsmith><Options>" + options(login) + "</Options></jsmith></InfoResponse>").toUtf8());
        clsSettings& s = newSettings();
        s.InitLocalOptions();
        s.InitRealmOptions();
        s.InitLoginSpecificOptions();
        s.InitializeRoamingOptionsXML("<InfoResponse><Options>" + options(roaming) + "</Options></InfoResponse>");
        dialog = std::make_unique<frmOptionsDialog>(host);
        dialog->show();
        dialog->Init(s, privileges);
        return *dialog;
    }
    const frmOptionsDialog::ControlRecord* record(qint32 id) const {
        for (const auto& r : dialog->records())
            if (r.optionID == id) return &r;
        return nullptr;
    }
    forms::Control& control(qint32 id) const { return *record(id)->control; }
    // She leaves the option's box (Tab, a click elsewhere): the box's edit ends.
    void leave(qint32 id) const { emit control(id).as<QLineEdit>()->editingFinished(); }
    void keyUp(QWidget* widget, int key) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }

    std::unique_ptr<frmOptionsDialog> dialog;
};

TEST_F(ProfileDialog, OnlyOptionsTheUserMayChangeGetAControl) {
    const std::vector<Opt> login = {{89, "Display", 7, "TRUE", 2}};
    for (const auto& [privileges, shown] : {std::pair{1, false}, {8, false}, {3, true}}) {
        open({{6, "Work", 1, "7"}, {15, "Work", 1, "5"}}, privileges, login);
        EXPECT_EQ(record(89) != nullptr, shown) << privileges;
        EXPECT_EQ(record(6), nullptr);
        ASSERT_NE(record(15), nullptr);
    }
    // The local input device (a list of the local tree) stands on its own tab.
    EXPECT_NE(dialog->page("Foot Pedal"), nullptr);
    EXPECT_EQ(dialog->tabStrip()->tabText(0), "Work");
    EXPECT_TRUE(dialog->lblImmediateOptions.widget()->isVisible());  // the input device takes effect at once
}

TEST_F(ProfileDialog, CategoriesOfAllListsShareTabsInTheOrderFirstMet) {
    write("LocalOptions.xml", ("<InfoResponse><Options>" +
                               options({{60, "Debugging", 7, "TRUE"}, {61, "Foot Pedal", 7, "FALSE"}}) +
                               "</Options></InfoResponse>")
                                  .toUtf8());
    open({{15, "Work", 1, "5"}, {8, "Foot Pedal", 7, "TRUE"}});
    EXPECT_EQ(dialog->tabStrip()->count(), 2);
    EXPECT_EQ(dialog->tabStrip()->tabText(1), "Foot Pedal");
    EXPECT_EQ(dialog->page("Foot Pedal")->controls().size(), 2);  // the roaming and the local option
    EXPECT_EQ(record(60), nullptr);                               // a local "Debugging" option gets none
    EXPECT_TRUE(dialog->lblNoImmediateOptions.widget()->isVisible());
    EXPECT_FALSE(dialog->lblImmediateOptions.widget()->isVisible());
}

TEST_F(ProfileDialog, TheSixteenthOptionStartsTheSecondColumn) {
    std::vector<Opt> roaming;
    for (int id = 90; id < 90 + 15; ++id) roaming.push_back({id, "Work", 7, "FALSE"});
    roaming.push_back({39, "Work", 1, "3"});
    for (int id = 105; id < 105 + 15; ++id) roaming.push_back({id, "Lists", 7, "TRUE"});
    roaming.push_back({17, "Lists", 3, "2", 0, "1,2,3"});
    open(roaming);

    const forms::Control& text = control(39);
    EXPECT_EQ(text.Left(), 8300);
    EXPECT_EQ(text.Top(), 910);
    EXPECT_EQ(text.Width(), 1200);
    const forms::Control* label = dialog->page("Work")->controls().last();
    EXPECT_EQ(label->Left(), 5535);
    EXPECT_EQ(label->Top(), 940);
    EXPECT_EQ(label->Text(), "Option 39");
    const forms::Control& list = control(17);
    EXPECT_EQ(list.Left(), 8300);
    EXPECT_EQ(list.Top(), 910);
    EXPECT_EQ(list.Width(), 2310);
    EXPECT_EQ(list.as<QComboBox>()->currentText(), "2");
    EXPECT_EQ(control(90).Left(), 310);
    EXPECT_EQ(control(90).Width(), 2805);

    // Only the shown tab's controls are visible; a tab change swaps them.
    EXPECT_TRUE(control(90).widget()->isVisible());
    EXPECT_FALSE(list.widget()->isVisible());
    dialog->tabStrip()->setCurrentIndex(1);
    EXPECT_EQ(dialog->shownTabCaption(), "Lists");
    EXPECT_TRUE(list.widget()->isVisible());
    EXPECT_FALSE(control(90).widget()->isVisible());
}

TEST_F(ProfileDialog, TheThirtyFirstControlOfAPageIsRefused) {
    std::vector<Opt> roaming;
    for (int id = 90; id < 90 + 31; ++id) roaming.push_back({id, "Work", 7, "FALSE"});
    const rt::Error e = errorOf([&] { open(roaming); });
    EXPECT_TRUE(e.description().startsWith("Exceed maximum number of columns per tab.  CurControl: 30\r\n"))
        << e.description().toStdString();
    EXPECT_EQ(dialog->records().size(), 31u);  // as far as it was built
}

TEST_F(ProfileDialog, OptionFiftyThreeDecidesTheApplyToAllBox) {
    // Without a control (kind -1) it only shows the box; the dialog still opens.
    open({{53, "Work", -1, "TRUE"}, {15, "Work", 1, "5"}});
    EXPECT_TRUE(dialog->chkApplyToAllInstitutions.widget()->isVisible());
    EXPECT_EQ(record(53), nullptr);
    dialog->cmdCancel_Click();  // the box serves no record: nothing to put back
    EXPECT_EQ(settings->sfnGetOptionValue(15), "5");

    // As a check box, option 53 shows and hides the box as it is ticked.
    open({{53, "Work", 7, "TRUE"}, {54, "Work", 7, "FALSE"}});
    QWidget* applyToAll = dialog->chkApplyToAllInstitutions.widget();
    EXPECT_TRUE(applyToAll->isVisible());
    EXPECT_EQ(record(54)->control, &dialog->chkApplyToAllInstitutions);
    control(53).as<QCheckBox>()->click();
    EXPECT_FALSE(applyToAll->isVisible());
    control(53).as<QCheckBox>()->click();
    EXPECT_TRUE(applyToAll->isVisible());
    EXPECT_EQ(applyToAll->geometry().topLeft(), QPoint(forms::toPixels(270), forms::toPixels(7620)));
}

TEST_F(ProfileDialog, EscapeCancelResetAndTheCloseBoxPutValuesBack) {
    open({{8, "Work", 7, "FALSE"}, {15, "Work", 1, "5"}, {17, "Work", 3, "2", 0, "1,2,3"}});
    auto* box = control(8).as<QCheckBox>();
    box->click();
    EXPECT_TRUE(record(8)->changed);
    keyUp(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(record(8)->changed);

    // Cancel: the changed text goes back to what was shown, in the control and the store.
    control(15).as<QLineEdit>()->setText("9");
    EXPECT_EQ(record(15)->newValue, "9");
    dialog->cmdCancel_Click();
    EXPECT_EQ(control(15).Text(), "5");
    EXPECT_EQ(settings->sfnGetOptionValue(15), "5");
    EXPECT_FALSE(dialog->isVisible());

    // Reset writes every build-time value back, changed or not.
    dialog->show();
    auto* list = control(17).as<QComboBox>();
    list->setCurrentIndex(2);
    emit list->activated(2);
    EXPECT_EQ(record(17)->newValue, "3");
    settings->ApplyValueToSetting(8, "TRUE");
    dialog->cmdReset_Click();
    EXPECT_EQ(list->currentText(), "2");
    EXPECT_EQ(settings->sfnGetOptionValue(8), "FALSE");
    EXPECT_TRUE(dialog->isVisible());

    // The close box: as Cancel, then the editor is asked to activate the word processor.
    control(15).as<QLineEdit>()->setText("11");
    EXPECT_FALSE(dialog->close());
    EXPECT_EQ(control(15).Text(), "5");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host.activations, 1);
}

// Escape pressed in a changed option puts that option back and leaves the dialog up; pressed
// again, with nothing to put back, it is the dialog's Cancel. An Alt key types nothing.
TEST_F(ProfileDialog, EscapeWithNothingToPutBackCancelsTheDialog) {
    open({{8, "Work", 7, "FALSE"}, {15, "Work", 1, "5"}});
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* text = control(15).as<QLineEdit>();
    text->setFocus();
    QTest::keyClicks(text, "7");
    QTest::keyClick(text, Qt::Key_X, Qt::AltModifier);  // a command: it types nothing
    EXPECT_EQ(text->text(), "57");
    EXPECT_TRUE(record(15)->changed);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(text->text(), "5");
    EXPECT_FALSE(record(15)->changed);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(settings->sfnGetOptionValue(15), "5");
}

// The demo institution's profile, as its servlet serves it: every option the dialog shows
// reads as a caption a person reads, not as a program's name for it.
// The demo profile holds every roaming option a session may read (the process monitor reads the
// debugger's as each program starts, the login the release notes'): an option read that the
// profile lacks is added without its fields, and the dialog could not show the profile.
TEST_F(ProfileDialog, TheDemoProfileShowsCaptions) {
    QFile demo(QStringLiteral(QUILLON_SOURCE_DIR "/devserver/demo/options.xml"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    host.login = "jsmith";
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitRealmOptions();
    s.InitLoginSpecificOptions();
    // With the privileges each login's own options give it.
    const QString profile = QString::fromUtf8(demo.readAll()).replace("</Options>", element({6, "Session", -1, "256"}) + "</Options>");
    s.InitializeRoamingOptionsXML(profile);
    // Every option of the table the profile keeps, but the three the store refuses.
    for (qint32 id = 1; id <= kOptionTypeCount; ++id)
        if (optionTableEntry(id).eSource == SettingSourceType::srcRoaming && id != 2 && id != 4 && id != 25) {
            EXPECT_TRUE(profile.contains(QStringLiteral("<optionID>%1</optionID>").arg(id)))
                << kOptionTypes[id - 1].name << " (" << id << ") is kept in the profile and has no <option> in "
                << "devserver/demo/options.xml, the demo institution's profile";
            s.sfnGetOptionValue(id);
        }
    dialog = std::make_unique<frmOptionsDialog>(host);
    dialog->show();
    dialog->Init(s, 7);
    const QRegularExpression programName(QStringLiteral("^[A-Za-z0-9]*[a-z][A-Z][A-Za-z0-9]*$"));
    QStringList shown;
    for (const auto& r : dialog->records()) {
        shown << r.optionName;
        EXPECT_FALSE(programName.match(r.optionName).hasMatch()) << r.optionName.toStdString();
    }
    EXPECT_TRUE(shown.contains("Enabled For Pending List Review")) << shown.join(", ").toStdString();
    EXPECT_TRUE(errorsLog().isEmpty()) << errorsLog().toStdString();
}

TEST_F(ProfileDialog, OkAppliesUpToTheFirstInvalidValueOnItsTab) {
    open({{15, "Work", 1, "5"}, {17, "Debug", 3, "2", 0, "2,9"}, {16, "Work", 1, "3"}});
    control(15).as<QLineEdit>()->setText("7");
    auto* list = control(17).as<QComboBox>();
    list->setCurrentIndex(1);  // the change is checked and refused...
    ASSERT_EQ(prompts.shown().size(), 1u);
    emit list->activated(1);  // ...but the click records it
    control(16).as<QLineEdit>()->setText("4");
    prompts.clear();

    dialog->cmdOK_Click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Invalid Quillon MT Option Value");
    EXPECT_TRUE(prompts.shown()[0].text.endsWith("You must enter a number between 0 and 5."));
    EXPECT_EQ(settings->sfnGetOptionValue(15), "7");
    EXPECT_EQ(settings->sfnGetOptionValue(16), "3");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->shownTabCaption(), "Debug");
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(host.sends.empty());

    // Put right, OK applies the rest and has the changed roaming options sent.
    list->setCurrentIndex(0);
    emit list->activated(0);
    dialog->cmdOK_Click();
    EXPECT_EQ(settings->sfnGetOptionValue(16), "4");
    EXPECT_EQ(host.sends, std::vector<bool>({false}));
    EXPECT_FALSE(dialog->isVisible());
}

// The medical dictionaries' option takes effect at once: OK tells the editor.
TEST_F(ProfileDialog, OkWithTheDictionaryOptionChangedTellsTheEditorAtOnce) {
    open({{105, "Editing", 7, "FALSE", 0, "", true}, {15, "Editing", 1, "5"}});
    auto* ok = dialog->cmdOK.as<QPushButton>();
    QLineEdit* number = control(15).as<QLineEdit>();
    number->selectAll();
    QTest::keyClicks(number, "7");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(host.dictionarySettings.empty()) << "an other option changed";
    dialog->show();
    auto* box = control(105).as<QCheckBox>();
    QStyleOptionButton square;
    square.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &square, box).center());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(host.dictionarySettings, std::vector<bool>({true}));
}

TEST_F(ProfileDialog, ATextCheckAsksUntilTheValuePasses) {
    open({{15, "Work", 1, "5"}, {29, "Work", 1, "2"}});
    prompts.input(std::nullopt);  // cancelled: the empty answer is asked for again
    prompts.input(QString("6"));
    control(15).as<QLineEdit>()->setText("abc");
    EXPECT_TRUE(prompts.shown().empty()) << "asked before she left the box";
    leave(15);
    EXPECT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(control(15).Text(), "6");
    EXPECT_EQ(record(15)->newValue, "6");

    prompts.input(QString("8"));
    control(15).as<QLineEdit>()->setText("0");
    leave(15);
    EXPECT_EQ(control(15).Text(), "8");
    EXPECT_EQ(record(15)->newValue, "8");

    // The pedal bounce-back goes through its typed property, which tells the editor.
    control(29).as<QLineEdit>()->setText("4");
    dialog->cmdOK_Click();
    EXPECT_EQ(host.bounceBacks, std::vector<double>({4.0}));
    EXPECT_EQ(settings->sfnGetOptionValue(29), "4");
}

// A number box cleared to type anew asks nothing at each key, nor when Cancel is clicked from
// it: Cancel puts the shown value back.
TEST_F(ProfileDialog, AClearedNumberBoxAsksNothingUntilSheLeavesItAndCancelAsksNothing) {
    open({{15, "Work", 1, "5"}});
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QLineEdit* number = control(15).as<QLineEdit>();
    number->setFocus();
    number->selectAll();
    QTest::keyClick(number, Qt::Key_Backspace);
    EXPECT_TRUE(prompts.shown().empty()) << "asked at once for the cleared box";
    QTest::mouseClick(dialog->cmdCancel.as<QPushButton>(), Qt::LeftButton);
    EXPECT_TRUE(prompts.shown().empty()) << "Cancel asked for a value";
    EXPECT_EQ(number->text(), "5");
    EXPECT_EQ(settings->sfnGetOptionValue(15), "5");
}

TEST_F(ProfileDialog, OnlyImmediateOptionsShowBlueAndLabelsAreLockedBoxes) {
    open({{8, "Work", 7, "FALSE", 0, "", true}, {90, "Work", 7, "FALSE"}, {15, "Work", 1, "5", 0, "", true}, {16, "Work", 1, "3"}});
    const QList<forms::Control*>& onPage = dialog->page("Work")->controls();
    ASSERT_EQ(onPage.size(), 6);
    const forms::Control& immediateLabel = *onPage[3];
    const forms::Control& laterLabel = *onPage[5];
    const qint64 blue = 0xFF3214;
    EXPECT_EQ(control(8).ForeColor(), blue);
    EXPECT_NE(control(90).ForeColor(), blue);  // a loaded element does not keep element 0's colour
    EXPECT_EQ(immediateLabel.ForeColor(), blue);
    EXPECT_NE(laterLabel.ForeColor(), blue);
    for (const forms::Control* label : {&immediateLabel, &laterLabel}) {
        EXPECT_TRUE(label->Locked());
        EXPECT_EQ(label->BorderStyle(), 0);
        EXPECT_FALSE(label->TabStop());
    }
    EXPECT_EQ(control(90).Alignment(), 1);  // the caption left of the box
    EXPECT_EQ(laterLabel.Text(), "Option 16");
    EXPECT_EQ(dialog->tabStrip()->tabs().Item("Work").Index(), 1);  // the designed tab, keyed by its category
}

TEST(clsTab, SlotsFillColumnsAndAPageTakesThirty) {
    clsTab tab;
    tab.Init(5225, 410, 15, 10650, Coords{910, 310});
    QWidget form;
    std::vector<std::unique_ptr<forms::Control>> controls;
    std::vector<std::unique_ptr<QWidget>> widgets;
    const auto next = [&] {
        widgets.push_back(std::make_unique<QWidget>(&form));
        widgets.back()->hide();
        controls.push_back(std::make_unique<forms::Control>("c", "TextBox", widgets.back().get()));
        return controls.back().get();
    };
    std::vector<Coords> places;
    for (int i = 0; i < 30; ++i) places.push_back(tab.AddControl(next(), i == 0 ? next() : nullptr));
    EXPECT_EQ(places[0].Left, 310);
    EXPECT_EQ(places[0].Top, 910);
    EXPECT_EQ(places[14].Top, 910 + 14 * 410);
    EXPECT_EQ(places[15].Left, 5535);
    EXPECT_EQ(places[15].Top, 910);
    EXPECT_EQ(tab.controls().size(), 31);  // the first came with its label
    try {
        tab.AddControl(next(), nullptr);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.description(), "Exceed maximum number of columns per tab.  CurControl: 30");
    }
    EXPECT_EQ(tab.controls().size(), 31);
    tab.ShowControls();
    EXPECT_FALSE(widgets[1]->isHidden());  // the label too
    tab.HideControls();
    EXPECT_TRUE(widgets[0]->isHidden());
}

TEST(clsTabs, MissingAndRepeatedCategories) {
    clsTabs tabs;
    tabs.Add("Work");
    EXPECT_EQ(tabs.Item("work")->TabLabel(), "Work");
    try {
        tabs.Item("Lists");
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_TRUE(e.description().contains("QNMTStateExe.clsTabs.Item")) << e.description().toStdString();
    }
    try {
        tabs.Add("Work");
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 457);
    }
    EXPECT_EQ(tabs.Count(), 1);
}

// The dialog's labels show an option by its internal name where the profile gives no other:
// kept, and shown whole at the dialog's font, as are its check boxes and buttons; the
// dialog's client area, of the size its design gives, holds every control.
TEST_F(ProfileDialog, EveryCaptionShowsWhole) {
    open({{15, "Work", 1, "5", 0, "", false, "EnabledForPendingListReview"},
          {89, "Work", 7, "TRUE", 0, "", true, "AllowSpellCheckBeforeUploadOfDictation"},
          {90, "Work", 3, "First", 0, "First,Second", false, "DefaultWorkQueueSortColumnName"},
          {131, "Work", 1, "2", 0, "", false, "Prompt to view header in PLM mode"}});
    EXPECT_EQ(testsupport::captionsCut(*dialog), QStringList());
    EXPECT_EQ(testsupport::controlsCut(*dialog), QStringList());
    // The names are locked boxes: each shows its name from its first letter to its last,
    // clear of the value's box beside it.
    for (const qint32 id : {15, 90, 131}) {
        const QList<forms::Control*>& onPage = dialog->page("Work")->controls();
        const auto at = std::find(onPage.begin(), onPage.end(), &control(id));
        ASSERT_TRUE(at != onPage.end() && at + 1 != onPage.end());
        const auto* name = (*(at + 1))->as<QLineEdit>();   // each value's box, then its name
        ASSERT_TRUE(name);
        const QMargins m = name->textMargins();
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()) + m.left() + m.right() + 4, name->width()) << name->text().toStdString();
        EXPECT_EQ(name->cursorPosition(), 0) << name->text().toStdString();
        EXPECT_LE(name->geometry().right(), control(id).widget()->geometry().left()) << name->text().toStdString();
    }
}
