#pragma once
// clsDialogFrame: one frame of a header form (or the header summary's one frame). It lays
// its visible fields out line by line inside a horizontal band of the host form, each as a
// label and an input rectangle in twips, and has each one's input control made
// (FrameAssignment.cpp). clsDialogFrames keeps a form's frames in order.
#include "RegionLinks.h"
#include "clsRegions.h"
#include "dialogarea/HeaderFieldOps.h"
#include "platform/runtime/Collection.h"
#include "platform/xml/Dom.h"
#include "shared/trace/Procedure.h"

#include <QString>
#include <memory>

class clsRegion;

// The header library's project, which the frame's layout names in its error locations.
inline constexpr trace::Project kCaseHeader{"CaseHeader"};

class clsDialogFrame {
public:
    // Takes the host font's measures once; the combo lists' pick lists are the header dialog's.
    clsDialogFrame(header::RegionArea& objArea, header::RegionHeader& objHeader);

    // A layoutTypeID that is not a 16-bit number fails.
    void Init(const xml::Node& objFrameNode);
    void InitSummaryFrame();
    const clsRegions& Regions() const { return m_objRegions; }
    qint16 LayoutTypeID() const { return m_iLayoutTypeID; }
    bool IsOutlineVisible() const { return m_bIsOutlineVisible; }
    QString Label() const { return m_sLabel; }
    void AddRegion(std::shared_ptr<clsRegion> objRegion);
    // Once per frame.
    void LayoutFields(float sngTop, float sngLeft, float sngWidth);
    // Where the next frame starts; meaningful after LayoutFields.
    float Bottom() const { return m_sngLineHeight + float(m_lCurY) + 75; }
    // The header form that owns the frame; null when unset.
    header::RegionForm* Parent() const { return m_lParent; }
    // Non-owning; null detaches the frame from its form.
    void SetParent(header::RegionForm* objParent) { m_lParent = objParent; }

private:
    using RECT = modCaseHeader::RECT;
    bool EvenSpacedLayout() const { return m_iLayoutTypeID == 1; }
    void DetermineCurMaxWidths(clsRegion& objRegion);
    void InitCoordinates(float sngTop, float sngLeft, float sngWidth);
    void LayoutVisibleRegions();
    void SetupRegionInputControl(clsRegion& objRegion);
    void SetRegionRects(clsRegion& objRegion);
    void DetermineCurFieldPos(clsRegion& objRegion);
    float NextFieldRight(clsRegion& objRegion);
    void SetupNewLine(bool bFirstLine);
    void SetupLabelRect(clsRegion& objRegion);
    void SetupInputControlRect(clsRegion& objRegion);
    float RegionInputControlWidth(clsRegion& objRegion);
    float SummaryInputControlWidth(clsRegion& objRegion);
    float LabelWidth(const clsRegion& objRegion, const QString& sEnd);
    // The input control by GUI type (FrameAssignment.cpp).
    void AssignICE(clsRegion& objRegion);
    void AssignICEFreeText(clsRegion& objRegion);
    void AssignICESearch(clsRegion& objRegion);
    void AssignComboList(clsRegion& objRegion);
    void AssignICEDateTime(clsRegion& objRegion);
    void AssignICEContact(clsRegion& objRegion);
    header::RegionForm& parentForm() const;

    header::RegionArea& m_area;
    header::RegionHeader& m_header;
    bool m_bSummaryFrame = false;
    clsRegions m_objRegions;
    float m_sngFieldHeight = 0;
    float m_sngLineHeight = 0;
    bool m_bIsOutlineVisible = false;
    qint16 m_iLayoutTypeID = 0;
    float m_sngFieldGap = 0;
    float m_sngMaxLabelWidth = 0;
    float m_sngColumnWidth = 0;
    float m_sngMaxInputWidth = 0;
    QString m_sLabel;
    float m_sngFrameTop = 0;
    float m_sngFrameLeft = 0;
    float m_sngFrameWidth = 0;
    float m_sngFrameRight = 0;
    qint32 m_lCurX = 0;
    qint32 m_lCurY = 0;
    RECT m_rctLabel;
    RECT m_rctInputControl;
    header::RegionForm* m_lParent = nullptr;
};

class clsDialogFrames {
public:
    std::shared_ptr<clsDialogFrame> Add(std::shared_ptr<clsDialogFrame> objFrame) {
        m_frames.Add(objFrame);
        return objFrame;
    }
    qint32 Count() const { return m_frames.Count(); }
    // From 1.
    std::shared_ptr<clsDialogFrame> item(qint32 lPosition) const { return m_frames.Item(lPosition); }
    auto begin() const { return m_frames.begin(); }
    auto end() const { return m_frames.end(); }
    void Remove(qint32 lPosition) { m_frames.Remove(lPosition); }

private:
    rt::Collection<std::shared_ptr<clsDialogFrame>> m_frames;
};
