#pragma once
// The download of each listed dictation's files, one request 202 per file, in an order the
// work-queue mode decides, with a per-type rule for which server errors count, a guard
// against fetching over another document version, and the plain document when the RTF
// document is missing. The error slots are nine per dictation, indexed by file type.
#include "DictationWalk.h"

namespace clientlib {

class fileDownloader : public DictationWalk {
public:
    static constexpr qint32 kSlotsPerDictation = 9;

    fileDownloader() : DictationWalk(QStringLiteral("fileDownloader")) {}

    void Init(const QString& servletURL, const QString& destinationDirectoryPath, const QString& login,
              const http::MaskedSecret& password, qint16 nWorkQueueMode = 0, bool bUseMTReview = false);
    // Text files only: the document and its offset file.
    bool DownloadTextFilesAsync(const rt::VbArray<UtteranceInfo>& fileList);
    bool getFilesAsync(const rt::VbArray<UtteranceInfo>& fileList);
    using DictationWalk::getErrorMessages;
    using DictationWalk::UtterancesCompleted;
    // The slot of a dictation's file type in getErrorMessages (position in the list from 0).
    static qint32 errorSlot(qint32 position, qint32 fileType) { return position * kSlotsPerDictation + fileType - 1; }

    com::Event<QString&> StatusUpdate;  // never raised
    com::Event<bool&> DownloadComplete;
    com::Event<> RequestTruncated;  // never raised

private:
    void raiseCompletion(bool errors) override { DownloadComplete.fire(errors); }
    void quillonForm_BinaryReceived() override;
    void quillonForm_RequestError(QString& message) override;
    void doDownload();
    void doNextDownload();
    qint32 NextDownloadType();
    qint32 NextFileAfterRTFOrMarkup();
    qint32 BumpDownloadIndexes();
    // The error of the current file: recorded, then the next file, or the end on a lost connection.
    void takeError(trace::Procedure& proc, const QString& received);
    bool bfnReportError(const QString& message, bool communicationsFailure) const;
    bool bfnSuccessfulDownload(qint32 fileType);
    bool otherVersionOnDisk() const;
    void InsertError(const QString& text, qint32 fileType);
    QString& errorEntry(qint32 fileType) { return m_errors(errorSlot(m_index - m_lower, fileType)); }
    QString sfnDownloadFileFullPath(qint32 fileType) const;
    void removeLocalFile(qint32 fileType, const QString& traceText);

    QString m_destinationDirectoryPath;
    qint16 m_nWorkQueueMode = 0;
    bool m_bUseMTReview = false;
    bool m_bTextFilesOnly = false;
    qint32 m_lFileType = 0;
};

}  // namespace clientlib
