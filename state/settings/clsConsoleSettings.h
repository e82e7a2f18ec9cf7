#pragma once
// clsConsoleSettings: the institution's console features (which generation of several
// dialogs the editor uses) and three document-formatting values, read from the files the
// server's replies leave in the application folder. Values not found keep their defaults.
#include "StateHost.h"

#include "components/enums/InterfaceEnums.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>
#include <functional>
#include <memory>

namespace QNMTState {

class clsConsoleSettings {
public:
    explicit clsConsoleSettings(StateHost& host);
    ~clsConsoleSettings();

    AssignPendOwnerType AssignPendedDictationOwnerType() const { return m_assignPendOwner; }
    TemplateInterfaceType TemplateInterface() const { return m_templateInterface; }
    void setTemplateInterface(TemplateInterfaceType value) { m_templateInterface = value; }
    MTInstructionType MTInstruction() const { return m_mtInstruction; }
    void setMTInstruction(MTInstructionType value) { m_mtInstruction = value; }
    CCListInterfaceType CCListInterface() const { return m_ccListInterface; }
    void setCCListInterface(CCListInterfaceType value) { m_ccListInterface = value; }
    QAReviewInterfaceType QAReviewInterface() const { return m_qaReviewInterface; }
    void setQAReviewInterface(QAReviewInterfaceType value) { m_qaReviewInterface = value; }
    PendingReasonInterfaceType PendingReasonInterface() const { return m_pendingReasonInterface; }
    void setPendingReasonInterface(PendingReasonInterfaceType value) { m_pendingReasonInterface = value; }
    qint32 MaxTableLineLength() const { return m_maxTableLineLength; }
    void setMaxTableLineLength(qint32 value) { m_maxTableLineLength = value; }
    bool DoTableFormatting() const { return m_doTableFormatting; }
    void setDoTableFormatting(bool value) { m_doTableFormatting = value; }
    bool InsertOneSpaceAfterPeriod() const { return m_insertOneSpaceAfterPeriod; }
    void setInsertOneSpaceAfterPeriod(bool value) { m_insertOneSpaceAfterPeriod = value; }
    bool EnhancedInTextMTReviewInterface() const { return m_enhancedInTextMTReview; }
    void setUseCustomDateFormat(bool value) { m_useCustomDateFormat = value; }
    bool UseCustomDateFormat() const { return m_useCustomDateFormat; }
    void setDisableAmendment(bool value) { m_disableAmendment = value; }
    bool DisableAmendment() const { return m_disableAmendment; }

    // Reads the features of AppConsoleFeatures_<institution>_<location>_<realm>.xml. The
    // IDs must be digits and the realm a plain name, else the file is not looked for.
    void Init(const QString& locationID, const QString& institutionID, const QString& realm);
    // Reads the formatting values of the institution's search-list file.
    void Init402Settings();

    // The file that Init reads; empty for IDs or a realm that cannot name one.
    static QString FeatureFile(const QString& folder, const QString& institutionID, const QString& locationID,
                               const QString& realm);

private:
    void InitSettings(bool bInstitution);
    QString ConsoleSetting(const QString& optionName);
    void ReadFeature(const char* optionName, const std::function<void(bool)>& apply);
    void ReadInstitutionValue(const char* element, bool logWhenMissing, const std::function<void(const QString&)>& apply);

    StateHost& m_host;
    std::unique_ptr<clsXMLDocument> m_featureDoc;
    xml::Node m_featureRoot;
    std::unique_ptr<clsXMLDocument> m_institutionDoc;

    TemplateInterfaceType m_templateInterface = TemplateInterfaceType::V6Interface;
    MTInstructionType m_mtInstruction = MTInstructionType::DoNotUse;
    QAReviewInterfaceType m_qaReviewInterface = QAReviewInterfaceType::v9Interface;
    PendingReasonInterfaceType m_pendingReasonInterface = PendingReasonInterfaceType::v9Interface;
    CCListInterfaceType m_ccListInterface = CCListInterfaceType::V6Interface;
    AssignPendOwnerType m_assignPendOwner = AssignPendOwnerType::DoNotUse;
    bool m_doTableFormatting = false;
    bool m_useCustomDateFormat = false;
    bool m_disableAmendment = false;
    qint32 m_maxTableLineLength = 0;
    bool m_insertOneSpaceAfterPeriod = false;
    bool m_enhancedInTextMTReview = false;
};

}  // namespace QNMTState
