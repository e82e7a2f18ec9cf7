#pragma once
// The smart combo box as the review dialogs use it: a pop-up picker of review criteria
// (MT-review errors or pending reasons) read from a criteria file, shown as a plain list or,
// for MT review, enhanced with the transcribed, dictated and comment texts. A pick is told
// through criteriaSelected or criteriaSelectedEnhanced, inside the picker's own call.
// The criteria file: InfoResponse with one "criteria" element a criterion, its "description"
// child (beside its number and, for pending reasons, its kind) or else its text the
// description.
#include "SmartCombobox.h"
#include "platform/com/Events.h"
#include "platform/win/Types.h"

namespace forms::bridge {

// A criterion of the list: its number and kind are empty where the list gives none.
struct Criterion {
    QString id, description, type;
};

// The criteria a criteria file lists, in its order; error -1 for a file that is no XML.
QList<Criterion> ReadCriteria(const QString& sFile);
// Their descriptions.
QStringList ReadCriteriaFile(const QString& sFile);

class ReviewCriteriaPicker : public SmartCombobox {
public:
    // Criteria kinds.
    static constexpr qint32 kMTReview = 0, kPendingReasons = 1;
    explicit ReviewCriteriaPicker(QWidget* parent = nullptr);

    // Its window, made on first use for the component then current, and gone with the picker.
    win::HWND WindowHandle();
    void InitCriteria(const QString& sFile, qint32 nKind);
    // Fills the list from the criteria file; error -1 for a file that is no XML.
    void LoadCriteriaList();
    void setEnhancedMode(bool bEnhanced) { m_enhanced = bEnhanced; }
    bool EnhancedMode() const { return m_enhanced; }
    // The words selected in the document where the picker opens. They narrow nothing: the
    // list narrows by what the reviewer types, and a showing starts with every criterion.
    void SetFilterText(const QString& sText);
    QString FilterText() const { return m_filter; }
    // Pixels.
    qint32 FormHeight() const;
    qint32 FormWidth() const;
    // Shown with the keyboard focus, its text selected so that typing replaces it, and kept on
    // the screen; an arrow key opens the list of the criteria that contain the text typed
    // (all of them when none does) and moves in it, Return or a click picks; Escape or a
    // click elsewhere closes it with nothing picked. Titled by its kind.
    void ShowList();
    void ShowEnhanced();

    // The criteria the list offers now.
    QStringList OfferedCriteria() const;

    // What the user picks, in the list or by Enter on a criterion's name typed (the enhanced
    // form's three texts are then empty); the enhanced form also gives its three texts.
    void Pick(const QString& sDescription, const QString& sTranscribed = {}, const QString& sDictated = {},
              const QString& sComments = {});

    com::Event<const QString&> criteriaSelected;
    com::Event<const QString&, const QString&, const QString&, const QString&> criteriaSelectedEnhanced;

    QString CriteriaFile() const { return m_file; }
    qint32 Kind() const { return m_kind; }
    bool ListLoaded() const { return m_loaded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The list opened under the line, narrowed to what the reviewer typed.
    void openList();
    // The list narrowed to the criteria that hold what was typed, all when none does.
    void narrow();
    void keepOnScreen();
    // Escape or a click elsewhere.
    void closeUnpicked();
    // Return or a click in the open list; true when it picked.
    bool listEvent(QObject* watched, QEvent* event);

    QString m_file;
    qint32 m_kind = kMTReview;
    bool m_enhanced = false;
    bool m_loaded = false;
    QString m_filter;
    // What the reviewer typed since the picker was set up for this showing.
    QString m_typed;
    QStringList m_criteria;
    win::HWND m_window = 0;
    // Shown and not yet closed: only then does the user's choice pick.
    bool m_open = false;
    bool m_pressInList = false;
    bool m_closeAsked = false;
};

}  // namespace forms::bridge
