#pragma once
// The walk over a list of files to fetch one after another: progress in steps of five per
// cent between files, each received file copied into its final folder (and only then
// removed from the download folder), an error text per file, a stop at once on a time-out,
// and one completion event.
#include "FormHolder.h"

#include "platform/runtime/VbArray.h"

namespace clientlib {

class FileWalk : public FormHolder {
public:
    // The per-file error texts of the last run; none before Init.
    rt::VbArray<QString> getErrorMessages() const { return m_bInitialized ? m_errors : rt::VbArray<QString>(); }

    com::Event<bool&> RetrievalComplete;
    com::Event<QString&> DownloadStatus;

protected:
    // progressSubject: what the progress text says is being downloaded ("templates").
    FileWalk(QString className, QString progressSubject)
        : m_className(std::move(className)), m_progressSubject(std::move(progressSubject)) {}

    // Starts the run over the positions lower to upper with the form taken.
    void startFiles(qint32 lower, qint32 upper);
    // Posts the request of the file at the position, or answers false to skip it.
    virtual bool requestCurrent() = 0;
    // The run is over, just before its completion event.
    virtual void finished(bool) {}
    // Where the file now received is copied to, and its name in the download folder.
    QString m_downloadFolder, m_finalFolder, m_currentFile;
    qint32 m_position = 0;
    QString m_className;

private:
    void quillonForm_BinaryReceived() override;
    void quillonForm_RequestError(QString& message) override;
    void advance();
    void finish(bool errorsEncountered);
    void CheckStatus();
    // Copies the received file into the final folder; an error text when it could not be.
    QString copyReceived() const;

    QString m_progressSubject;
    qint32 m_lower = 0, m_upper = -1;
    qint32 m_lastPercentage = 0;
    rt::VbArray<QString> m_errors;
};

// A name that stays in its folder: no separator, not "." or "..".
bool isPlainFileName(const QString& name);

}  // namespace clientlib
