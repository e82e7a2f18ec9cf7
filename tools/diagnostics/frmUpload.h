#pragma once
// frmUpload: the dump upload. One pass lists the dumps and debugger logs under the
// application folder's Dumps, sends each one worth sending as a zip file of DumpsToUpload
// (request 3), deletes what was sent and what is not worth sending, and keeps
// DumpsToUpload below its size cap by deleting its oldest files. The button's pass says
// "Uploads completed." only when the servlet took every dump; a dump it did not take, or an
// error that stopped the pass, is told in a box.
#include "platform/forms/Form.h"
#include "platform/runtime/Collection.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace trace {
class Context;
}

class frmUpload : public forms::Form {
    Q_OBJECT
public:
    explicit frmUpload(trace::Context& component, QWidget* parent = nullptr);

    forms::Control& lblLogin;
    forms::Control& txtLogin;
    forms::Control& lblInstitution;
    forms::Control& txtInstitution;
    forms::Control& cmdUpload;
    forms::Control& StatusBar1;

    const QString& User() const { return m_user; }
    void setUser(const QString& value) { m_user = value; }
    const QString& Institution() const { return m_institution; }
    void setInstitution(const QString& value) { m_institution = value; }
    void ProcessFiles();
    // What the last pass did: the dumps the servlet took, those it did not, and whether an
    // error stopped the pass before its end.
    qint32 SentCount() const { return m_sent; }
    const QStringList& Unsent() const { return m_unsent; }
    // Each unsent dump with why the servlet did not take it.
    const QStringList& Reasons() const { return m_reasons; }
    bool Stopped() const { return m_stopped; }

    void cmdUpload_Click();
    // The text of the status panel.
    QString StatusText() const;

    // The largest size DumpsToUpload may keep, in bytes.
    static constexpr qint64 kMostUploadBytes = 800000000;
    // The largest zip sent: the servlet takes an upload of kMostUploadBytes, the form's fields included.
    static constexpr qint64 kMostZipBytes = kMostUploadBytes - 500000;

private:
    void WriteBatchFiles();
    void GetDumpList();
    qint32 CollectCrashDumps();
    bool IsCrashDump(const QString& path) const;
    void AddCrashDumpToCol(const QString& path);
    bool UploadableFile(const QString& path);
    bool LogHasCrash(const QString& path) const;
    bool CompressFile(const QString& source, QString& zipName);
    // True when the servlet took the file; else why says why not.
    bool UploadFile(const QString& zipName, QString& why);
    QString Comment() const;
    const QString& DumpType() const { return m_dumpType; }
    void CheckNDeleteCrashFiles(const QString& folder);
    void setStatus(const QString& text);

    trace::Context& m_component;
    QString m_user, m_institution, m_dumpType;
    qint32 m_numberOfFiles = 0;
    qint32 m_fileCounter = 0;
    qint32 m_sent = 0;
    QStringList m_unsent;
    QStringList m_reasons;  // each unsent dump with why it was not taken
    bool m_stopped = false;
    rt::Collection<QString> m_crashDumps;
};
