#pragma once
// A print service of the test's own: a cupsd in the foreground, in a process group of its
// own, listening only on a socket in the given folder, with its spool, logs and queues
// there too. Each queue's jobs are copied into a file in that folder. It runs as whoever
// runs the test, root or not, and needs cupsd installed; unavailable() says why it could not
// start.
#include <QProcess>
#include <QString>

namespace testsupport {

class PrivatePrintService {
public:
    explicit PrivatePrintService(const QString& folder);
    ~PrivatePrintService();
    PrivatePrintService(const PrivatePrintService&) = delete;
    PrivatePrintService& operator=(const PrivatePrintService&) = delete;

    // Why the service is not there; empty when it runs.
    QString unavailable() const { return m_unavailable; }
    // What CUPS_SERVER names to reach it.
    QString socket() const;
    // Adds a raw queue whose jobs go to output, and says whether it was added.
    bool addQueue(const QString& name, const QString& output);
    // Waits (a few seconds at most) until the file holds a job, and returns what it holds.
    QByteArray waitForJob(const QString& output) const;

private:
    void start();

    QString m_folder;
    QString m_unavailable;
    QProcess m_daemon;
};

}  // namespace testsupport
