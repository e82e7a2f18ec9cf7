/*
 * Keeps one word-record tracker form per library context, built on first use by form() and filled
 * through Clear, AddItem and SelectLast. loaded() only looks and does not build it.
 */
#include "SessionForms.h"

#include "platform/forms/Twips.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QListWidget>
#include <QPointer>

namespace {
struct LoadedForms {
    QPointer<frmWalRecordTracker> tracker;
};
LoadedForms& loadedForms() { return transcription::libraryContext().module<LoadedForms>(); }

template <class F>
F& loadOnce(QPointer<F>& held) {
    if (!held) {
        trace::ContextScope scope(transcription::libraryContext());
        held = new F();
        // Closing then only hides the form, so its lines survive. If it is destroyed some other
        // way, the QPointer turns null and the next call builds a new one.
        held->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *held;
}
}  // namespace

frmWalRecordTracker::frmWalRecordTracker(QWidget* parent) : forms::Form(parent), m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Quillon MT - Wal Record Tracker"));
    setClientSize(4680, 3195);
    m_list->setObjectName(QStringLiteral("lstWalRecordInfo"));
    m_list->setGeometry(forms::toPixels(1080), forms::toPixels(480), forms::toPixels(2955), forms::toPixels(2010));
}

frmWalRecordTracker& frmWalRecordTracker::form() { return loadOnce(loadedForms().tracker); }
frmWalRecordTracker* frmWalRecordTracker::loaded() { return loadedForms().tracker.data(); }

void frmWalRecordTracker::Clear() { m_list->clear(); }
void frmWalRecordTracker::AddItem(const QString& line) { m_list->addItem(line); }
// An empty list gives row -1, which Qt takes as no current row.
void frmWalRecordTracker::SelectLast() { m_list->setCurrentRow(m_list->count() - 1); }
