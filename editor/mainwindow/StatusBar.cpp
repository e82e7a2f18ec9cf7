// The status bar: the status line and the progress display, the prevented actions, the
// bar's set-up, the split label, the server-field alert, the instruction status and the
// hang-dump flag.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "editor/startup/frmProgressTimer.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/Screen.h"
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
QPixmap picture(const QString& name) {
    const QString file = modAppTrace::ModulePath() + QLatin1Char('/') + name;
    QPixmap pixmap(file);
    if (pixmap.isNull()) rt::raise(53, QStringLiteral("File not found: ") + file);
    return pixmap;
}
}  // namespace

void frmContainer::SetStatus(const QString& sMessage) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetStatus"));
    proc.inner([&] {
        m_statusBar->panels().Item(1).setText(sMessage);
        m_statusBar->repaint();
    });
}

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
        if (m_frmProgressTimer) m_frmProgressTimer->tmrProgress().SetEnabled(true);
    });
}

void frmContainer::StopProgressStatus(const QString& sMessage) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.StopProgressStatus"));
    proc.logged([&] {
        if (m_frmProgressTimer) m_frmProgressTimer->tmrProgress().SetEnabled(false);
        m_progressBar->setValue(m_progressBar->Min());
        m_progressBar->repaint();
        m_progressBar->hide();
        SetStatus(sMessage);
    });
}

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
        m_progressBar->setParent(m_statusBar);
        const double barWidth = forms::toTwips(m_statusBar->width());
        forms::Panel& panel1 = m_statusBar->panels().Item(1);
        forms::Panel& panel2 = m_statusBar->panels().Item(2);
        panel1.setWidth(0.78 * barWidth);
        panel2.setWidth(0.21 * barWidth);
        const QWidget* area = panel2.widget();
        m_progressBar->setGeometry(area->x(), 3, area->width(), std::max(1, m_statusBar->height() - 4));
        m_progressBar->raise();
        ShowSplitLabel(false, 0, 0);
    });
}

void frmContainer::InstructionStatus(const QString& sMessage) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InstructionStatus"));
    proc.logged([&] { m_statusBar->panels().Item(2).setText(sMessage); });
}

void frmContainer::ShowSplitLabel(bool bShow, qint32 lStart, qint32 lEnd) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ShowSplitLabel"));
    proc.logged([&] {
        forms::Panel& panel2 = m_statusBar->panels().Item(2);
        if (!bShow) {
            panel2.setPicture({});
            panel2.setText({});
            m_statusBar->update();
            return;
        }
        const QString start = lStart < 0 ? QStringLiteral("00:00") : sfnAudioInMinutesAndSeconds(lStart);
        const QString end = lEnd <= 0 ? QStringLiteral("****") : sfnAudioInMinutesAndSeconds(lEnd);
        panel2.setText(QStringLiteral(" [Split] Start: ") + start + QStringLiteral("   End: ") + end);
        proc.step();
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
        for (int i = 0; i < 3; ++i) forms::Beep();
    });
}

void frmContainer::HideAlertAboutServerFieldUpdate() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HideAlertAboutServerFieldUpdate"));
    proc.logged([&] {
        forms::Panel& panel1 = m_statusBar->panels().Item(1);
        panel1.setPicture({});
        panel1.setText({});
    });
}

void frmContainer::WriteHangDumpFlag(bool bSet) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.WriteHangDumpFlag"));
    const QString flag = modAppTrace::AppPath() + QStringLiteral("/HangDump.flg");
    if (!bSet) {
        QFile::remove(flag);
        return;
    }
    proc.logged([&] {
        QFile file(flag);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) rt::raise(75, flag);
        file.write(rt::Format(rt::now(), QStringLiteral("General Date")).toUtf8() + "\r\n");
    });
}

}  // namespace editor
