#pragma once
// The review-grid library's list objects behind the smart combo boxes of reviewed
// dictation retrieval: each fills its combo from the server's list XML
// (InfoResponse/transcriptionist or InfoResponse/reviewer, one name each) and reports the
// name chosen there. The transcriptionist list preselects the user's own login when it is
// listed; the reviewer list preselects nothing.
#include <QPointer>
#include <QString>

namespace forms::bridge {

class SmartCombobox;

class ReviewerListBase {
public:
    // The chosen name; empty when nothing is chosen or the combo is gone.
    QString ChosenName() const;

protected:
    // Error -1 for a text that is not XML.
    void FillFrom(const QString& sXML, const QString& sElement, SmartCombobox& combo, const QString& sPreselect);

private:
    QPointer<SmartCombobox> m_combo;
};

class TranscriptionistList : public ReviewerListBase {
public:
    void Fill(const QString& sXML, SmartCombobox& combo, const QString& sLogin);
};

class ReviewerList : public ReviewerListBase {
public:
    void Fill(const QString& sXML, SmartCombobox& combo);
};

}  // namespace forms::bridge
