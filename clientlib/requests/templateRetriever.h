#pragma once
// The template text of each listed dictation, one request 205 per dictation, each answer
// kept beside its error text.
#include "DictationWalk.h"

#include <optional>

namespace clientlib {

class templateRetriever : public DictationWalk {
public:
    templateRetriever() : DictationWalk(QStringLiteral("templateRetriever")) {}

    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
              const std::optional<QVariant>& sNewXML = std::nullopt);
    bool getTemplateText(const rt::VbArray<UtteranceInfo>& fileList);
    using DictationWalk::getErrorMessages;
    // The answers with preserved values made default ones (stored so, once done).
    rt::VbArray<QString> getXMLResponses();
    using DictationWalk::UtterancesCompleted;
    bool NewXMLFormat() const { return m_sNewXML == QLatin1String("Y"); }

    com::Event<QString&> StatusUpdate;  // never raised
    com::Event<bool&> RetrievalComplete;
    com::Event<> RequestTruncated;  // never raised

private:
    void raiseCompletion(bool errors) override { RetrievalComplete.fire(errors); }
    void quillonForm_RequestComplete(QString& xmlResponse) override;
    void quillonForm_RequestError(QString& message) override;
    void doRequest();
    void doNextRequest();

    QString m_sNewXML;
    rt::VbArray<QString> m_responses;
};

}  // namespace clientlib
