#pragma once
// Form1: the installer starter's windowless run. Once a second it asks whether the editor
// still runs; when it has gone, the package the download left is checked against its pinned
// SHA-256 and started hidden with a verbose installer log, and waited for: a package that
// ends without installing (its folder there already, a full disk, a folder it may not write)
// is told in a box with the reason its log ends with. After half a minute of waiting the user
// is told to restart the machine and install by hand.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace trace {
class Context;
}

namespace setuplauncher {

class Form1 {
public:
    // What the run does outside itself; tests replace them.
    struct Outside {
        std::function<bool()> editorRunning;
        // Starts the argument list hidden; false when it did not start. Once it has ended,
        // `ended` has its exit code, from the event loop.
        std::function<bool(const QStringList& arguments, std::function<void(int exitCode)> ended)> start;
        std::function<void(int exitCode)> endProgram;
    };

    Form1(trace::Context& component, Outside outside = {});
    ~Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // True when the command line was complete and the wait has begun; else refusal() says
    // what it lacked.
    bool Form_Load(const QString& commandLine);
    QString refusal() const { return m_refusal; }
    void Timer1_Timer();
    // True when the package was started; the program ends once it has ended.
    bool ExecuteSetup();
    // The installer's log, once the package was started.
    QString installLog() const { return m_installLog; }
    qint32 checkCount() const { return m_checkCount; }

private:
    void setTimer(bool on);
    void PackageEnded(int exitCode);

    trace::Context& m_component;
    Outside m_outside;
    qint32 m_checkCount = 0;
    quintptr m_timer = 0;
    QString m_refusal;
    QString m_installLog;
};

}  // namespace setuplauncher
