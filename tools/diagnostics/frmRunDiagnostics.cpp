/*
 * Offers one check box per client process and turns the ticked ones into a bitmap for the debug
 * object, which takes the dumps. The captions carry the data: the constructor writes the process
 * names into them, lfnProcessBitmap reads them back and lfnProcessBit gives the bit for each. Ok
 * with a tick hides the dialog and then shows the dump's answer; without a tick it warns and
 * leaves the dialog open.
 */
#include "frmRunDiagnostics.h"

#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "shared/trace/HangDump.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// The boxes in their order on the dialog.
const char* const kProcesses[] = {"Winword",        "QNMTTemplate",   "RequestBroker3", "RequestBroker2",
                                  "RequestBroker1", "QNMTStateExe",   "QuillonMT"};
// Has to match the number of names above: the constructor indexes the table up to it, and
// lfnProcessBitmap reads as many boxes.
constexpr qint32 kBoxes = 7;
}  // namespace

frmRunDiagnostics::frmRunDiagnostics(trace::Context& component, QWidget* parent)
    : forms::Form(parent),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      cmdCancel(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"))),
      m_component(component) {
    setObjectName(QStringLiteral("frmRunDiagnostics"));
    setWindowTitle(QStringLiteral("Processes To Diagnose"));
    setClientSize(3600, 4300);
    // Creates element 0, which the loop takes as it is; elements 1 to 6 are loaded into the same
    // array.
    Add(QStringLiteral("CheckBox"), QStringLiteral("chkProcess"));
    for (qint32 index = 0; index < kBoxes; ++index) {
        forms::Control& box = index == 0 ? chkProcess(0) : Load(QStringLiteral("chkProcess"), index);
        // The last box starts at 240 + 6 * 420 = 2760 and ends at 3060, above the buttons at 3300.
        // Another row would run into them.
        box.setGeometry(360, 240 + index * 420, 2700, 300);
        box.setText(QLatin1String(kProcesses[index]));
        box.widget()->setVisible(true);
    }
    cmdOK.setGeometry(360, 3300, 1200, 375);
    cmdOK.setText(QStringLiteral("&Ok"));
    cmdCancel.setGeometry(1860, 3300, 1200, 375);
    cmdCancel.setText(QStringLiteral("Cance&l"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmRunDiagnostics::cmdOK_Click);
    connect(cmdCancel.as<QPushButton>(), &QPushButton::clicked, this, &frmRunDiagnostics::cmdCancel_Click);
}

// The bit goes by name, not by the box's position: RequestBroker3 is the third box but has bit 32.
// An unknown name gives 0, so a caption without an entry here would count as not ticked.
qint32 frmRunDiagnostics::lfnProcessBit(const QString& name) {
    static const std::pair<const char*, qint32> bits[] = {{"Winword", 1},         {"QuillonMT", 2},      {"QNMTStateExe", 4},
                                                          {"RequestBroker1", 8},  {"RequestBroker2", 16}, {"RequestBroker3", 32},
                                                          {"QNMTTemplate", 64}};
    for (const auto& [process, bit] : bits)
        if (name.compare(QLatin1String(process), Qt::CaseInsensitive) == 0) return bit;
    return 0;
}

// Adding serves as a bitwise or, because each box has a different name and so its own bit:
// RequestBroker1 and RequestBroker3 give 8 + 32 = 40, all seven boxes 127.
qint32 frmRunDiagnostics::lfnProcessBitmap() const {
    qint32 bitmap = 0;
    for (qint32 index = 0; index < kBoxes; ++index) {
        const forms::Control& box = chkProcess(index);
        if (box.as<QCheckBox>()->checkState() == Qt::Checked) bitmap += lfnProcessBit(box.Text());
    }
    return bitmap;
}

void frmRunDiagnostics::cmdOK_Click() {
    Procedure proc(m_component, "frmRunDiagnostics.cmdOK_Click");
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        const qint32 bitmap = lfnProcessBitmap();
        if (bitmap == 0) {
            modAppTrace::MsgBox(QStringLiteral("You have not specified any processes to diagnose."),
                                prompt::style::OKOnly | prompt::style::SystemModal, QString(), 3);
        } else {
            auto debug = com::create<modAppTrace::DebugObject>(QLatin1String(modAppTrace::kDebugObjectProgId));
            debug->Init(QStringLiteral("QuillonDiagnostics"));
            hide();
            // Lets the hiding take effect on the screen before the dump call holds up this thread.
            QApplication::processEvents();
            proc.step();
            // The dump call belongs to a separate interface of the debug object. An object without
            // it gives a null pointer, which raises error 438 instead of being called through.
            auto dumps = std::dynamic_pointer_cast<SpecifiedProcessDumps>(debug);
            if (!dumps) rt::raise(438, QStringLiteral("Object doesn't support this property or method"));
            // The dumps are taken or refused out of sight: the person is told which.
            modAppTrace::MsgBox(dumps->DumpSpecifiedProcesses(bitmap), prompt::style::OKOnly | prompt::style::SystemModal,
                                QStringLiteral("Quillon MT Diagnostics"), 0);
        }
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub"));
    });
}

void frmRunDiagnostics::cmdCancel_Click() {
    Procedure proc(m_component, "frmRunDiagnostics.cmdCancel_Click");
    proc.logged([&] { hide(); });
}
