// The script selection and test name forms.
#include "RecorderFixture.h"

#include "recorder/forms/frmRegressionNameEntry.h"
#include "recorder/forms/frmSelectScript.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>

using namespace recorder;

namespace {

class Forms : public RecorderFixture {
protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        for (const char* name : {"Alpha", "Beta", "Gamma"}) QDir().mkpath(temp.file(QString("Regressions/") + name));
        temp.write("Regressions/notes.txt", "x");
    }
    QString root() const { return temp.file("Regressions"); }
};

struct Chosen {
    QStringList scripts;
    qint32 repeats = -1;
    bool downloads = false;
    int times = 0;
};

TEST_F(Forms, TheSelectionRefusesAnUnreadableCountAndPassesTheChoiceInListOrder) {
    trace::ContextScope scope(context());
    frmSelectScript form;
    form.SetupForm(root());
    QStringList listed;
    for (int i = 0; i < form.lstRegressions()->count(); ++i) listed << form.lstRegressions()->item(i)->text();
    EXPECT_EQ(listed, (QStringList{".", "..", "Alpha", "Beta", "Gamma", "notes.txt"}));
    Chosen chosen;
    auto sub = form.ScriptName.subscribe([&](QStringList& s, qint32& n, bool& d) {
        chosen = {s, n, d, chosen.times + 1};
    });
    form.cmdOK_Click();
    EXPECT_EQ(boxes().last(), "You have not selected a regression script to play back.");
    form.lstRegressions()->item(4)->setSelected(true);
    form.lstRegressions()->item(2)->setSelected(true);
    form.txtNumRepeats()->setText("abc");
    form.cmdOK_Click();
    EXPECT_EQ(boxes().last(), "Please enter the number of times you want to repeat the selected scripts.");
    EXPECT_EQ(chosen.times, 0);
    form.txtNumRepeats()->setText("0");
    form.chkRetrieveDownloads()->setChecked(true);
    form.cmdOK_Click();
    EXPECT_EQ(chosen.times, 1);
    EXPECT_EQ(chosen.scripts, (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(chosen.repeats, 0);
    EXPECT_TRUE(chosen.downloads);
    EXPECT_FALSE(form.isVisible());
    form.cmdCancel_Click();
    EXPECT_EQ(chosen.times, 1);
}

TEST_F(Forms, TheNameEntryReportsOnceHoweverItCloses) {
    trace::ContextScope scope(context());
    QStringList names;
    {
        frmRegressionNameEntry form;
        form.InitializeListOfExistingTests(root());
        EXPECT_EQ(form.lstExistingTests()->count(), 3);
        auto sub = form.RegressionTestName.subscribe([&](QString& n) { names << n; });
        form.show();
        QCloseEvent close;
        QCoreApplication::sendEvent(&form, &close);
        EXPECT_EQ(names, QStringList{""});
    }
    {
        frmRegressionNameEntry form;
        auto sub = form.RegressionTestName.subscribe([&](QString& n) { names << n; });
        form.show();
        form.cmdCancel_Click();
        QCloseEvent close;
        QCoreApplication::sendEvent(&form, &close);
        EXPECT_EQ(names, (QStringList{"", ""}));
    }
    {
        frmRegressionNameEntry form;
        auto sub = form.RegressionTestName.subscribe([&](QString& n) { names << n; });
        form.show();
        form.txtRegressionName()->setText("../Alpha");
        form.cmdOK_Click();
        EXPECT_EQ(names.size(), 2);
        EXPECT_TRUE(boxes().last().contains("cannot be a regression test name"));
        form.txtRegressionName()->setText("Delta");
        form.cmdOK_Click();
        EXPECT_EQ(names.last(), "Delta");
    }
}

}  // namespace
