#pragma once
// The procedure-level error convention. Each procedure names its location and marks its
// steps; an inner procedure re-raises with "Raised at line"; a top-level procedure turns
// the failure into the top-level text and reports it, and never lets it escape.
//
//   QString sfnSomething() {
//       Procedure proc("modFoo.sfnSomething");
//       return proc.inner([&] {
//           proc.step();                 // the failure line is this line
//           return helper();
//       });
//   }
#include "Context.h"
#include "platform/runtime/Error.h"

#include <QString>
#include <optional>
#include <source_location>
#include <type_traits>

namespace trace {

// The project of a library whose procedures run inside another component and name their
// own project in their locations ("CaseHeader").
struct Project {
    const char* name;
};

class Procedure {
public:
    // moduleAndName is the module and procedure joined by a full stop ("clsStateMain.Init");
    // the location adds the component's project name in front. Inline, so that a procedure
    // named by a literal costs its callers a few stores: per-element handlers make millions.
    explicit Procedure(QString moduleAndName, std::source_location where = std::source_location::current())
        : m_source(std::move(moduleAndName)), m_line(qint32(where.line())) {}
    // A procedure of that project, in whichever component it runs.
    Procedure(Project project, QString moduleAndName, std::source_location where = std::source_location::current())
        : Procedure(std::move(moduleAndName), where) {
        m_project = project.name;
    }
    // An entry point of a component: also makes the component current for the procedure.
    Procedure(Context& component, QString moduleAndName, std::source_location where = std::source_location::current())
        : Procedure(std::move(moduleAndName), where) {
        m_scope.emplace(component);
    }

    // Marks the line that a failure from here on is reported at.
    void step(std::source_location where = std::source_location::current()) { m_line = qint32(where.line()); }
    void setLine(qint32 line) { m_line = line; }
    qint32 line() const { return m_line; }

    // "Project.module.procedure": the procedure's project, else the component's.
    QString location() const;
    // "module.procedure", the source of trace lines and logged reports.
    const QString& source() const { return m_source; }

    // Runs the body; a failure is re-raised with the same number and the description
    // extended by CR LF, "Raised at line ", the line, " in " and the location.
    template <class F>
    decltype(auto) inner(F&& body) {
        try {
            return body();
        } catch (...) {
            reraise();
        }
    }

    // Runs the body; a failure is reported with ErrMsgBox (a box for the user) and the
    // result is the value-initialised one ("" / false / 0) or the fallback given.
    template <class F>
    auto topLevel(F&& body) {
        return guarded(std::forward<F>(body), [this] { reportToUser(); });
    }
    // The same, but the failure is only logged (GlobalErrorsLog, severity as given).
    template <class F>
    auto logged(F&& body, qint32 severity = 2) {
        return guarded(std::forward<F>(body), [this, severity] { reportToLog(severity); });
    }
    // The same, but the failure is ignored.
    template <class F>
    auto ignoring(F&& body) {
        return guarded(std::forward<F>(body), [] {});
    }

    // Inside a catch block: re-raise the error in flight with this procedure's line.
    [[noreturn]] void reraise() const;
    // Inside a catch block: the top-level text of the error in flight.
    QString topLevelText() const;
    // The top-level text of an error at this procedure.
    QString topLevelText(const rt::Error& error) const;

private:
    template <class F, class Report>
    auto guarded(F&& body, Report&& report) {
        using R = std::invoke_result_t<F>;
        try {
            return body();
        } catch (...) {
            report();
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }
    void reportToUser() const;
    void reportToLog(qint32 severity) const;

    QString m_source;
    qint32 m_line;
    const char* m_project = nullptr;  // the running component's when null
    std::optional<ContextScope> m_scope;
};

// Marks this thread as inside tracing or error logging for a scope. A failure that a
// top-level procedure reports meanwhile goes to standard error (once for each place and
// error number) and no further, so the trace never re-enters itself and goes on without
// the part that failed.
class ReportingScope {
public:
    ReportingScope();
    ~ReportingScope();
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;
    static bool active();
};

// The top-level text: "Error <n>: <description>" CR LF "in <location>." CR LF
// "The error occured at line: <line>".
QString topLevelErrorText(qint32 number, const QString& description, const QString& location, qint32 line);

}  // namespace trace
