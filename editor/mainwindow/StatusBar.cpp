// The status bar: the status line and the progress display, the prevented actions, the
// bar's set-up, the split label, the server-field alert, the instruction status, the
// MT-instruction icon and its click, and the hang-dump flag.
#include "frmContainer.h"
#include "ContainerPanelHosts.h"

#include "editor/session/EditorContext.h"
#include "editor/startup/frmProgressTimer.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/RepaintAlone.h"
#include "platform/bell/Bell.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QPixmap>

using trace::Procedure;

namespace editor {

namespace {
// Loads an image from the module folder. QPixmap comes back null both for a missing file and for
// one it cannot decode, so either case raises error 53 with the full path. Whatever a caller does
// after this call is skipped then, which makes the order of text, picture and sound matter in the
// methods below.
QPixmap picture(const QString& name) {
    const QString file = modAppTrace::ModulePath() + QLatin1Char('/') + name;
    QPixmap pixmap(file);
    if (pixmap.isNull()) rt::raise(53, QStringLiteral("File not found: ") + file);
    return pixmap;
}
}  // namespace

// Panel 1 has one text for both ordinary status and the server-field alert, so the last writer
// wins. Only the text is replaced here; a picture set by AlertAboutServerFieldUpdate stays until
// HideAlertAboutServerFieldUpdate clears it.
void frmContainer::SetStatus(const QString& sMessage) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetStatus"));
    proc.inner([&] {
        m_statusBar->panels().Item(1).setText(sMessage);
        forms::repaintAlone(*m_statusBar);
    });
}

// Reads the panel itself, not a stored copy, so while an alert is up it returns the alert's text.
QString frmContainer::CurrentStatus() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CurrentStatus"));
    return proc.logged([&] { return m_statusBar->panels().Item(1).Text(); });
}

void frmContainer::StartProgressStatus(const QString& sMessage) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.StartProgressStatus"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub. Status message: ") + sMessage,
                                 TRACE_LEVEL::tlNORMALLOG);
        m_progressBar->show();
        m_progressBar->raise();
        SetStatus(sMessage);
        // The timer form is optional: without it the bar and the message still appear.
        if (m_frmProgressTimer) m_frmProgressTimer->tmrProgress().SetEnabled(true);
    });
}

void frmContainer::StopProgressStatus(const QString& sMessage) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.StopProgressStatus"));
    proc.logged([&] {
        if (m_frmProgressTimer) m_frmProgressTimer->tmrProgress().SetEnabled(false);
        // StartProgressStatus sets no value of its own, so going back to the minimum here is what
        // lets the next run begin with an empty bar.
        m_progressBar->setValue(m_progressBar->Min());
        m_progressBar->hide();
        SetStatus(sMessage);
    });
}

// The map is keyed by the option number as decimal text. An entry counts only if its value
// converts to a number, and the number itself is ignored: for option 12, a stored "0" gives true,
// while no entry, or a value CLng raises on, gives false.
bool frmContainer::IsPrevented(qint32 eOptionID) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.IsPrevented"));
    return proc.logged([&] {
        const auto entry = m_colPreventedActions.constFind(QString::number(eOptionID));
        if (entry == m_colPreventedActions.constEnd()) return false;
        try {
            rt::CLng(entry->toString());
            return true;
        } catch (const rt::Error&) {
            return false;
        }
    });
}

void frmContainer::SetupStatusBar() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetupStatusBar"));
    proc.inner([&] {
        // Qt hides a widget when it gets a new parent, so the bar stays out of sight until
        // StartProgressStatus shows it.
        m_progressBar->setParent(m_statusBar);
        const double barWidth = forms::toTwips(m_statusBar->width());
        forms::Panel& panel1 = m_statusBar->panels().Item(1);
        forms::Panel& panel2 = m_statusBar->panels().Item(2);
        // Panel widths are in twips, unlike the widget geometry below. The two shares leave 1% of
        // the bar over: 15000 twips give 11700 and 3150. They are set before the progress bar is
        // placed because its position is taken from panel 2's widget.
        panel1.setWidth(0.78 * barWidth);
        panel2.setWidth(0.21 * barWidth);
        const QWidget* area = panel2.widget();
        // Pixels: a status bar 24 high gives a progress bar 20 high, starting 3 down. The lower
        // limit of 1 keeps the height positive when the status bar is 4 pixels or less.
        m_progressBar->setGeometry(area->x(), 3, area->width(), std::max(1, m_statusBar->height() - 4));
        m_progressBar->raise();
        ShowSplitLabel(false, 0, 0);
    });
}

// Shares panel 2's text with ShowSplitLabel, so each overwrites what the other wrote.
void frmContainer::InstructionStatus(const QString& sMessage) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InstructionStatus"));
    proc.logged([&] { m_statusBar->panels().Item(2).setText(sMessage); });
}

void frmContainer::ShowSplitLabel(bool bShow, qint32 lStart, qint32 lEnd) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ShowSplitLabel"));
    proc.logged([&] {
        forms::Panel& panel2 = m_statusBar->panels().Item(2);
        // Hiding ignores both times and empties panel 2, including any text InstructionStatus put
        // there.
        if (!bShow) {
            panel2.setPicture({});
            panel2.setText({});
            m_statusBar->update();
            return;
        }
        // A negative start reads as zero, and an end of zero or less as not yet set: -1 and 0 give
        // "Start: 00:00   End: ****".
        const QString start = lStart < 0 ? QStringLiteral("00:00") : sfnAudioInMinutesAndSeconds(lStart);
        const QString end = lEnd <= 0 ? QStringLiteral("****") : sfnAudioInMinutesAndSeconds(lEnd);
        panel2.setText(QStringLiteral(" [Split] Start: ") + start + QStringLiteral("   End: ") + end);
        proc.step();
        // Loaded after the text is set, so the times are already in the panel if the picture
        // cannot be loaded.
        panel2.setPicture(picture(QStringLiteral("RedSquare.gif")));
        m_statusBar->update();
    });
}

void frmContainer::AlertAboutServerFieldUpdate(const QString& sAlert) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.AlertAboutServerFieldUpdate"));
    proc.logged([&] {
        forms::Panel& panel1 = m_statusBar->panels().Item(1);
        panel1.setText(sAlert);
        proc.step();
        panel1.setPicture(picture(QStringLiteral("RedSquare.gif")));
        m_statusBar->update();
        // The beeps come last, so a picture that fails to load leaves the alert text without any
        // sound.
        for (int i = 0; i < 3; ++i) forms::Beep();
    });
}

// Leaves panel 1 blank. The status that the alert replaced is not kept, so a caller that wants a
// line there has to call SetStatus afterwards.
void frmContainer::HideAlertAboutServerFieldUpdate() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HideAlertAboutServerFieldUpdate"));
    proc.logged([&] {
        forms::Panel& panel1 = m_statusBar->panels().Item(1);
        panel1.setPicture({});
        panel1.setText({});
    });
}

// Only with instructions in use and a dictation that has them.
void frmContainer::ShowInstructionIcon(bool bShow, bool bNew) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ShowInstructionIcon"));
    proc.logged([&] {
        // With instructions not in use, even a request to show hides the icon, which also sets
        // panel 2's width again.
        if (!MTInstructionsInUse()) {
            HideTheInstructionIcon();
            return;
        }
        const forms::Panel& panel2 = m_statusBar->panels().Item(2);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" begin Panel2.width  ") + rt::CStr(panel2.Width()),
                                 TRACE_LEVEL::tlNORMALLOG);
        if (bShow)
            ShowTheInstructionIcon(bNew);
        else
            HideTheInstructionIcon();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("End Panel2.width  ") + rt::CStr(panel2.Width()),
                                 TRACE_LEVEL::tlNORMALLOG);
    });
}

// The picture loads before the text, so a missing picture leaves the panel visible at 400
// with its old text, and panel 2 as wide as it was.
void frmContainer::ShowTheInstructionIcon(bool bNew) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ShowTheInstructionIcon"));
    proc.logged([&] {
        forms::Panel& panel2 = m_statusBar->panels().Item(2);
        forms::Panel& panel3 = m_statusBar->panels().Item(3);
        // Must be read before the panel is made visible: it tells a first showing from a repeated
        // one for the width change at the end.
        const bool wasVisible = panel3.Visible();
        panel3.setVisible(true);
        panel3.setToolTipText(QStringLiteral("Click to display the Instructions pop-up"));
        panel3.setWidth(400);
        proc.step();
        panel3.setPicture(picture(QStringLiteral("info.GIF")));
        panel3.setText(bNew ? QStringLiteral("NEW!") : QString());
        panel3.setWidth(bNew ? 800 : 400);
        m_statusBar->update();
        // Panel 2 gives up the room only when panel 3 was hidden. With bNew, 3150 becomes 2350 on
        // the first call and stays there on the next; without the test each call would narrow it
        // further.
        if (!wasVisible) panel2.setWidth(panel2.Width() - panel3.Width());
    });
}

void frmContainer::HideTheInstructionIcon() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HideTheInstructionIcon"));
    proc.logged([&] {
        forms::Panel& panel3 = m_statusBar->panels().Item(3);
        panel3.setPicture({});
        panel3.setText({});
        panel3.setVisible(false);
        // The width is worked out afresh from the window's frame, not by adding panel 3's width
        // back, so repeated calls give the same result. A frame of 15000 twips with panel 1 at
        // 11700 gives 3300.
        m_statusBar->panels().Item(2).setWidth(forms::toTwips(frameGeometry().width()) -
                                               m_statusBar->panels().Item(1).Width());
        m_statusBar->update();
    });
}

void frmContainer::StatusBar1_PanelClick(forms::Panel& panel) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.StatusBar1_PanelClick"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" Panel.Index ") + rt::CStr(panel.Index()),
                                 TRACE_LEVEL::tlNORMALLOG);
        // Panel 3 is the instruction icon's panel; clicks on other panels are only traced.
        if (panel.Index() == 3) m_instructionHost->ShowInstructionDialog();
    });
}

// The file's existence is the flag. Clearing ignores the result of the removal, so it may be
// called when no flag is set.
void frmContainer::WriteHangDumpFlag(bool bSet) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.WriteHangDumpFlag"));
    const QString flag = modAppTrace::AppPath() + QStringLiteral("/HangDump.flg");
    if (!bSet) {
        QFile::remove(flag);
        return;
    }
    proc.logged([&] {
        QFile file(flag);
        // Truncating keeps a single line, the time of the latest call. A file that cannot be
        // opened raises error 75 with its path; otherwise QFile closes it when the lambda ends.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(75, flag);
        file.write(rt::Format(rt::now(), QStringLiteral("General Date")).toUtf8() + "\r\n");
    });
}

}  // namespace editor
