#pragma once
// The keys of the window that shows the reports (showsReports): while no report is in, a text
// key reaches none and is told; a command key typed while one is replaced is held for the
// next (KeysOnTheirWay holds it), and every key after it keeps its place behind it.
#include "KeyCases.h"
#include "KeyKinds.h"
#include "KeysWhereAimed.h"
#include "TypedSince.h"
#include "Typing.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QKeyEvent;

namespace forms {

class KeysForTheReport {
public:
    void shows(QWidget& window, const ReportWindow* reports);
    void reportIn();
    // The case that keeps the key from `receiver`, if one does: a text key not taken (told as
    // `why` says), or a key held for the next report, as it is behind the held ones (`holding`).
    struct Kept {
        KeyCase decided;
        QString why;  // empty for a key held
    };
    std::optional<Kept> kept(const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, const Typing& typing,
                             bool holding) const;

private:
    QPointer<QWidget> m_window;
    const ReportWindow* m_reports = nullptr;
    std::unique_ptr<TypedSince> m_in;  // the last report's coming, dated as its keys are
};

}  // namespace forms
