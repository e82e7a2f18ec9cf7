#include "frmHangDump.h"

#include "shared/trace/modAppTrace.h"


namespace NorvaneDbg {

frmHangDump::frmHangDump() : Label1(Add(QStringLiteral("Label"), QStringLiteral("Label1"))) {
    setObjectName(QStringLiteral("frmHangDump"));
    setWindowTitle(QStringLiteral("Quillon MT Diagnostics"));
    setClientSize(5400, 1800);
    Label1.setGeometry(240, 240, 4800, 1100);
    Label1.setText(QStringLiteral("Quillon is now gathering data to diagnose an internal system problem.  This will take "
                                  "about 60 seconds.  Quillon will be unavailable during that time.  When this window "
                                  "disappears, you may resume work."));
}

void frmHangDump::Init(bool) {
    modAppTrace::GlobalTrace(QStringLiteral("frmHangDump.Init"), QStringLiteral("Displaying diagnostics warning"));
    // Top-most before it is shown: a shown window whose flags change is mapped anew.
    setTopMost(true);
    show();
    // Painted at once; no other event runs here, inside the error report of its program.
    repaint();
}

void frmHangDump::Form_Unload() {
    modAppTrace::GlobalTrace(QStringLiteral("frmHangDump.Form_Unload"), QStringLiteral("Unloading diagnostics warning"));
}

}  // namespace NorvaneDbg
