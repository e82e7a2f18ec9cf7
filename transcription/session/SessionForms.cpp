#include "SessionForms.h"

#include "platform/forms/Twips.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace {
struct LoadedForms {
    QPointer<frmReplacementText> replacementText;
    QPointer<frmWalRecordTracker> tracker;
};
LoadedForms& loadedForms() { return transcription::libraryContext().module<LoadedForms>(); }

template <class F>
F& loadOnce(QPointer<F>& held) {
    if (!held) {
        trace::ContextScope scope(transcription::libraryContext());
        held = new F();
        held->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *held;
}
}  // namespace

frmReplacementText::frmReplacementText(QWidget* parent) : forms::Form(parent) {
    setWindowTitle(QStringLiteral("Quillon MT - Replacement Text"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWidth(5970);
    setHeight(525);
    auto* text = new QLineEdit(this);
    text->setObjectName(QStringLiteral("txtReplacementText"));
    text->setFrame(false);
    text->setGeometry(forms::toPixels(0), forms::toPixels(60), forms::toPixels(5955), forms::toPixels(435));
    text->setStyleSheet(QStringLiteral("background: palette(button);"));
}

frmReplacementText& frmReplacementText::form() { return loadOnce(loadedForms().replacementText); }

frmWalRecordTracker::frmWalRecordTracker(QWidget* parent) : forms::Form(parent), m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Quillon MT - Wal Record Tracker"));
    setWidth(4680);
    setHeight(3195);
    m_list->setObjectName(QStringLiteral("lstWalRecordInfo"));
    m_list->setGeometry(forms::toPixels(1080), forms::toPixels(480), forms::toPixels(2955), forms::toPixels(2010));
}

frmWalRecordTracker& frmWalRecordTracker::form() { return loadOnce(loadedForms().tracker); }
frmWalRecordTracker* frmWalRecordTracker::loaded() { return loadedForms().tracker.data(); }

void frmWalRecordTracker::Clear() { m_list->clear(); }
void frmWalRecordTracker::AddItem(const QString& line) { m_list->addItem(line); }
void frmWalRecordTracker::SelectLast() { m_list->setCurrentRow(m_list->count() - 1); }
