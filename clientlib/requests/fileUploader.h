#pragma once
// The upload of each listed dictation's finished files, one request 203 per file: the
// transcript (XRN), then the document (RTF) when there is one, then in graded review the
// markup document, as the upload flags say.
#include "DictationWalk.h"

namespace clientlib {

class fileUploader : public DictationWalk {
public:
    fileUploader() : DictationWalk(QStringLiteral("fileUploader")) {}

    void Init(const QString& servletURL, const QString& sourceDirectoryPath, const QString& login,
              const http::MaskedSecret& password, const QString& sQuillonVersion, const QString& sFinalAudioSpeed,
              const QString& sSecondsOpen, qint16 nWorkQueueMode, bool bUseMTReview);
    bool putFilesAsync(const rt::VbArray<UtteranceInfo>& fileList, qint32 lUploadFlags = 3);
    using DictationWalk::getErrorMessages;
    using DictationWalk::UtterancesCompleted;

    com::Event<QString&> StatusUpdate;  // never raised
    com::Event<bool&> UploadComplete;

private:
    void raiseCompletion(bool errors) override { UploadComplete.fire(errors); }
    void quillonForm_RequestComplete(QString& response) override;
    void quillonForm_RequestError(QString& message) override;
    // One file not uploaded: its error kept, and after the transcript the document skipped.
    void fileFailed(trace::Procedure& proc, const QString& message);
    qint32 FirstUploadType() const;
    void doUpload();
    void doNextUpload();
    qint32 GetNextFileType();
    bool LastUploadForThisUtterance() const;
    QString fileName(qint32 fileType) const;

    QString m_sourceDirectoryPath;
    QString m_sQuillonVersion, m_sFinalAudioSpeed, m_sSecondsOpen;
    qint16 m_nWorkQueueMode = 0;
    bool m_bUseMTReview = false;
    qint32 m_lUploadFlags = 3;
    qint32 m_eFileType = 12;
};

}  // namespace clientlib
