/*
 * Sets up and tears down the object that marks the spoken word, and takes in its properties. The
 * document has to be given before Setup, which reads the window from it, connects to the view's
 * text moves and keeps the word-alignment list; the windows object then supplies the edit window
 * that setShowRectangle needs. Numeric properties come in as variants and pass through one
 * conversion. Cleanup gives up the shared objects and the connection while the object lives on;
 * the destructor also serves an object that was never cleaned up.
 */
#include "cHighlightRange.h"

#include "HighlightTrace.h"
#include "MovesTimer.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/StoryView.h"
#include "shared/editorutil/clsMemoryLogger.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"
#include "transcription/windows/WindowWrapKit.h"

using trace::Procedure;
using namespace highlighttrace;

namespace {

// A colour or a word number put as a variant: a number, rounded halves to even.
qint32 variantToLong(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok) return rt::CLng(number);
    return rt::CLng(value.toString());
}

void traceMemory(const QString& source, const QString& caption) {
    clsMemoryLogger logger;
    trace2(source, logger.sfnFormattedDetails(caption) + QStringLiteral("\r\n"));
}

}  // namespace

cHighlightRange::cHighlightRange() = default;

// Works after Cleanup as well as without it, since resetting an empty pointer and disconnecting a
// dead connection do nothing.
cHighlightRange::~cHighlightRange() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.Class_Terminate"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Me.referencecount = Refcount Code Now Obsolete"));
        traceMemory(proc.source(), QStringLiteral("Entering termination code"));
        m_objQuillon.reset();
        m_WALTimer.reset();
        m_objQuillonWindows.reset();
        m_WalRanges.clear();
        // The connection's lambda holds a bare this and no context object, so Qt would keep
        // calling it after the destruction.
        QObject::disconnect(m_textMoved);
        // The timer is shared and can outlive this object, so its ticks must stop coming here
        // first.
        if (m_tmrFastMove) m_tmrFastMove->unbind(this);
        traceMemory(proc.source(), QStringLiteral("Leaving termination code"));
    });
}

void cHighlightRange::Setup(word::Application& appObj, std::shared_ptr<SpeedProbe::WalFile> objWALTimes,
                            chlRangeType chlType, qint32, const QVariant& lBackground, const QVariant& lForeground) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.Setup"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        // A held list marks the object as bound: later calls change only the range type and the
        // two colours. Cleanup empties m_WALTimer, so a Setup after it binds anew.
        if (!m_WALTimer) {
            m_objWordApp = &appObj;
            m_objWordWindow = m_document ? m_document->ActiveWindow() : nullptr;
            m_WALTimer = std::move(objWALTimes);
            if (m_objWordWindow && m_objWordWindow->widget())
                m_textMoved = QObject::connect(m_objWordWindow->widget(), &word::StoryView::textMoved, [this] { followMovedText(); });
        }
        m_eRangeType = chlType;
        setHighlightBackground(lBackground);
        setHighlightForeground(lForeground);
    });
}

void cHighlightRange::setHighlightBackground(const QVariant& value) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.HighlightBackground"));
    proc.topLevel([&] { m_lBackground = variantToLong(value); });
}

void cHighlightRange::setHighlightForeground(const QVariant& value) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.HighlightForeground"));
    proc.topLevel([&] { m_lForeground = variantToLong(value); });
}

namespace {
// A word-number property: a value that cannot be converted leaves the member as it was.
void setLongProperty(const char* name, qint32& member, const QVariant& value) {
    // The name serves only the trace, which then shows the property concerned; the member comes by
    // reference, so the five setters share this body.
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.") + QLatin1String(name));
    proc.topLevel([&] { member = variantToLong(value); });
}
}  // namespace

void cHighlightRange::setNextStartWordWAL(const QVariant& v) { setLongProperty("NextStartWordWAL", m_lNextStartWordWAL, v); }
void cHighlightRange::setCurrentStartWordWAL(const QVariant& v) { setLongProperty("CurrentStartWordWAL", m_lCurrentStartWordWAL, v); }
void cHighlightRange::setNextStartWordDOC(const QVariant& v) { setLongProperty("NextStartWordDOC", m_lNextStartWordDOC, v); }
void cHighlightRange::setCurrentStartWordDOC(const QVariant& v) { setLongProperty("CurrentStartWordDOC", m_lCurrentStartWordDOC, v); }
void cHighlightRange::setCurrentRangeNumber(const QVariant& v) { setLongProperty("CurrentRangeNumber", m_lCurrentRangeNumber, v); }

void cHighlightRange::setHighlightOn(const QVariant& value) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.HighlightOn"));
    // A real Boolean is taken as it is; any other variant goes through its text, so the number 0
    // reaches CBool as "0".
    proc.topLevel([&] { m_bHighlightOn = value.typeId() == QMetaType::Bool ? value.toBool() : rt::CBool(value.toString()); });
}

void cHighlightRange::setQuillonWindowsObj(std::shared_ptr<HighlightWindows> windows) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.QuillonWindowsObj"));
    proc.topLevel([&] {
        m_objQuillonWindows = std::move(windows);
        m_objCurDocEditWindow = m_objQuillonWindows ? m_objQuillonWindows->NorvaneEditWindow() : nullptr;
        if (!m_objCurDocEditWindow)
            logError(proc.source(), QStringLiteral("CurDocEditWindow is nothing"), 2);
        else
            trace2(proc.source(), QStringLiteral("CurDocEditWindow is initialized."));
        // The remembered ranges and frame belong to the window bound before; clearing Valid keeps
        // its coordinates from counting as a frame on the new one.
        m_rngWalPrevious.reset();
        m_rngWalCurrent.reset();
        PrevRect.Valid = false;
    });
}

void cHighlightRange::setQuillonObject(std::shared_ptr<modWavePlayer::PlayerSession> session) {
    // The first session stays until Cleanup lets it go; a later one is ignored, not swapped in.
    if (m_objQuillon) return;
    trace2(QStringLiteral("cHighlightRange.QuillonObject"), QStringLiteral("Setting m_objQuillon"));
    m_objQuillon = std::move(session);
}

void cHighlightRange::setShowRectangle(bool show) {
    // Stored before the check, so ShowRectangle() answers with the new value even when no edit
    // window is there to be told.
    m_bShowRectangle = show;
    if (!m_objCurDocEditWindow) {
        logError(QStringLiteral("cHighlightRange.ShowRectangle"),
                 QStringLiteral("Unable to set ShowRectangle property of CurDocEditWindow class because the class is "
                                "uninitialized."),
                 2);
        return;
    }
    m_objCurDocEditWindow->SetShowRectangle(show);
}

void cHighlightRange::Cleanup() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.Cleanup"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const QString early = QStringLiteral("cHighLightRange.Cleanup");
        trace2(early, QStringLiteral("Before Setting m_objQuillon to Nothing"));
        m_objQuillon.reset();
        trace2(early, QStringLiteral("Before Setting m_objQuillonWindows to Nothing"));
        m_objQuillonWindows.reset();
        trace2(early, QStringLiteral("Before Setting m_objCurDocEditWindow to Nothing"));
        m_objCurDocEditWindow.reset();
        // From here no text move can call followMovedText, which would find the windows gone.
        QObject::disconnect(m_textMoved);
        m_objWordWindow.reset();
        // The application is not owned, only pointed to; m_document is kept, which lets a later
        // Setup find its window again.
        m_objWordApp = nullptr;
        trace2(early, QStringLiteral("Before Setting m_objWavePlayer to Nothing"));
        m_objWavePlayer.reset();
        trace2(early, QStringLiteral("After Setting m_objWavePlayer to Nothing"));
        m_WALTimer.reset();
        trace2(early, QStringLiteral("After Setting m_WALTimer to Nothing"));
        proc.step();
        traceMemory(proc.source(), QStringLiteral("Before erasing m_WalRanges"));
        if (!SafeToEraseWalRanges()) {
            trace2(proc.source(), QStringLiteral("Before EraseWalRangeElements"));
            EraseWalRangeArrayElements();
            trace2(proc.source(), QStringLiteral("After EraseWalRangeElements.  Before erase m_WalRanges"));
        }
        m_WalRanges.clear();
        traceMemory(proc.source(), QStringLiteral("After erasing m_WalRanges"));
    });
}
