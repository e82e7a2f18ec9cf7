#pragma once
// The template chooser's arguments of one header form: the header's entity, work type,
// speaker and exam type, and whether they changed since the last refresh.
#include <QString>

namespace editor {

// The header values the chooser's arguments come from (clsHeaderInstance).
class TemplateArgsHeader {
public:
    virtual ~TemplateArgsHeader() = default;
    // The upload value and displayed text of the header's field of a kind; empty without one.
    virtual QString CurrentKeyRegionID(qint32 lFieldTypeID) = 0;
    virtual QString CurrentKeyRegionDisplay(qint32 lFieldTypeID) = 0;
    // The order group descriptions of the grid's selected rows; empty without a grid.
    virtual QString ExamType() = 0;
};

// The chooser's arguments of one header, and whether they changed at the last refresh.
class clsTemplateChooserArgs {
public:
    static constexpr qint32 kEntity = 70, kWorkType = 30, kSpeaker = 20, kOrderGroup = 89;

    bool Changed() const { return m_changed; }
    void setChanged(bool value) { m_changed = value; }
    QString BusinessEntityID() const { return m_businessEntityID; }
    void setBusinessEntityID(const QString& value) { m_businessEntityID = value; }
    QString speakerID() const { return m_speakerID; }
    void setSpeakerID(const QString& value) { m_speakerID = value; }
    QString workTypeID() const { return m_workTypeID; }
    void setWorkTypeID(const QString& value) { m_workTypeID = value; }
    QString ExamType() const { return m_examType; }
    void setExamType(const QString& value) { m_examType = value; }
    // Empties the values (not the display texts).
    void Clear();
    // Takes the header's values; a value or display text that differs (letter case counts),
    // or an initial refresh, sets Changed.
    void Refresh(TemplateArgsHeader& objHeader, bool bInitialRefresh);
    QString BusinessEntityDisplay() const { return m_businessEntityDisplay; }
    void setBusinessEntityDisplay(const QString& value) { m_businessEntityDisplay = value; }
    QString speakerDisplay() const { return m_speakerDisplay; }
    void setSpeakerDisplay(const QString& value) { m_speakerDisplay = value; }
    QString workTypeDisplay() const { return m_workTypeDisplay; }
    void setWorkTypeDisplay(const QString& value) { m_workTypeDisplay = value; }

private:
    QString GetDisplayVal(qint32 lFieldTypeID) const;
    QString GetPropVal(qint32 lFieldTypeID) const;
    void SetDisplayVal(qint32 lFieldTypeID, const QString& sValue);
    void SetPropVal(qint32 lFieldTypeID, const QString& sValue);

    bool m_changed = false;
    QString m_businessEntityID, m_speakerID, m_workTypeID, m_examType;
    QString m_businessEntityDisplay, m_speakerDisplay, m_workTypeDisplay;
};

}  // namespace editor
