#pragma once
// The one exception type of the system: an error number and a description, as the
// runtime's error object carries them. Numbers are stored in logs and files.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <exception>

namespace rt {

class Error : public std::exception {
public:
    Error(qint32 number, QString description, QString source = {});

    qint32 number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    void setDescription(QString description);

    const char* what() const noexcept override;

private:
    qint32 m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

// The runtime's own text for a standard error number ("Type mismatch" for 13);
// "Application-defined or object-defined error" for numbers it does not know.
QString standardErrorText(qint32 number);

[[noreturn]] void raise(qint32 number);
[[noreturn]] void raise(qint32 number, const QString& description, const QString& source = {});

// The runtime's number for a file write that failed with this errno: "Disk full" (61) for a
// full disk or quota, else "Path/File access error" (75).
qint32 fileWriteErrorNumber(int errnoValue);

// Turns whatever is in flight inside a catch block into an Error, so callers see one type.
Error currentAsError();

// Runtime error numbers the system's code raises and tests for.
namespace err {
constexpr qint32 InvalidProcedureCall = 5;
constexpr qint32 Overflow = 6;
constexpr qint32 OutOfMemory = 7;
constexpr qint32 SubscriptOutOfRange = 9;
constexpr qint32 DivisionByZero = 11;
constexpr qint32 TypeMismatch = 13;
constexpr qint32 InternalError = 51;
constexpr qint32 BadFileNameOrNumber = 52;
constexpr qint32 FileNotFound = 53;
constexpr qint32 FileAlreadyOpen = 55;
constexpr qint32 DeviceIOError = 57;
constexpr qint32 FileAlreadyExists = 58;
constexpr qint32 DiskFull = 61;
constexpr qint32 InputPastEndOfFile = 62;
constexpr qint32 PermissionDenied = 70;
constexpr qint32 PathFileAccessError = 75;
constexpr qint32 PathNotFound = 76;
constexpr qint32 ObjectNotSet = 91;
constexpr qint32 InvalidPropertyValue = 380;
constexpr qint32 ObjectRequired = 424;
constexpr qint32 CannotCreateObject = 429;
constexpr qint32 NotSupported = 438;
constexpr qint32 AutomationError = 440;
constexpr qint32 KeyAlreadyAssociated = 457;
constexpr qint32 UnsupportedAutomationType = 458;
constexpr qint32 SystemError = 10000;
}  // namespace err

}  // namespace rt
