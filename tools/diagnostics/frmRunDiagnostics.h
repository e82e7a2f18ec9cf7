#pragma once
// frmRunDiagnostics: the user ticks processes of the client and the debug library takes
// their dumps now, into the dumps folder the upload lists. Hidden, not unloaded, when
// closed, so the ticks stay for the next showing in the same run.
#include "platform/forms/Form.h"
#include "components/NorvaneDbg/SpecifiedProcessDumps.h"

#include <QString>
#include <QtGlobal>

namespace trace {
class Context;
}

// The member of the debug library's debug object that dumps the processes of a bitmap.
using SpecifiedProcessDumps = NorvaneDbg::SpecifiedProcessDumps;

class frmRunDiagnostics : public forms::Form {
    Q_OBJECT
public:
    explicit frmRunDiagnostics(trace::Context& component, QWidget* parent = nullptr);

    forms::Control& cmdOK;
    forms::Control& cmdCancel;
    // Element i of the check-box array chkProcess.
    forms::Control& chkProcess(qint32 index) const { return Element(QStringLiteral("chkProcess"), index); }

    void cmdOK_Click();
    void cmdCancel_Click();

    static qint32 lfnProcessBit(const QString& name);
    qint32 lfnProcessBitmap() const;

private:
    trace::Context& m_component;
};
