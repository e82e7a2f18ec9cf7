/*
 * Creates the runtime's numbered errors, throws them as C++ exceptions and turns other exceptions
 * back into them. Both forms of raise fall back on standardErrorText for the wording, and
 * currentAsError uses the same table where an exception brings no message of its own. An Error
 * holds its description twice, as a QString and as UTF-8 bytes, and the two have to change
 * together.
 */
#include "Error.h"

#include <QHash>
#include <cerrno>
#include <new>

namespace rt {

Error::Error(qint32 number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)) {
    // what returns a bare pointer, so the bytes need a home in the object; a temporary made there
    // would be gone on return.
    m_what = m_description.toUtf8();
}

void Error::setDescription(QString description) {
    m_description = std::move(description);
    m_what = m_description.toUtf8();
}

// The pointer holds only until the description is set again or the object is destroyed.
const char* Error::what() const noexcept { return m_what.constData(); }

QString standardErrorText(qint32 number) {
    // Built on the first call and shared by later ones.
    static const QHash<qint32, QString> texts{
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {48, "Error in loading DLL"},
        {49, "Bad DLL calling convention"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {92, "For loop not initialized"},
        {93, "Invalid pattern string"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {383, "Property is read-only"},
        {401, "Can't show non-modal form when modal form is displayed"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {430, "Class does not support Automation or does not support expected interface"},
        {438, "Object doesn't support this property or method"},
        {440, "Automation error"},
        {445, "Object doesn't support this action"},
        {449, "Argument not optional"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {451, "Property let procedure not defined and property get procedure did not return an object"},
        {457, "This key is already associated with an element of this collection"},
        {458, "Variable uses an Automation type not supported in Visual Basic"},
        {462, "The remote server machine does not exist or is unavailable"},
    };
    // A number missing from the table gets this general text, so callers may use numbers of their
    // own.
    return texts.value(number, QStringLiteral("Application-defined or object-defined error"));
}

// Does not return, and callers depend on that: numberOrMismatch reads its optional right after the
// check that raises.
void raise(qint32 number) { throw Error(number, standardErrorText(number)); }

void raise(qint32 number, const QString& description, const QString& source) {
    // An empty description means the standard text for the number, not an error without words.
    throw Error(number, description.isEmpty() ? standardErrorText(number) : description, source);
}

qint32 fileWriteErrorNumber(int errnoValue) {
    // A full disk and an exhausted quota count as the same error; every other errno value becomes
    // a path or file access error.
    return errnoValue == ENOSPC || errnoValue == EDQUOT ? err::DiskFull : err::PathFileAccessError;
}

Error currentAsError() {
    try {
        // Rethrows the exception being handled so that the handlers below can sort it by type.
        // Call this only from inside a catch block: with no exception in progress, throw ends the
        // program through std::terminate.
        throw;
    } catch (const Error& e) {
        // An Error comes back as a copy, with its number and description intact.
        return e;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler must stay above that one or
        // memory failures would be reported as internal errors.
        return Error(err::OutOfMemory, standardErrorText(err::OutOfMemory));
    } catch (const std::exception& e) {
        // The number becomes the internal error, but the exception's own message is kept as the
        // description.
        return Error(err::InternalError, QString::fromUtf8(e.what()));
    } catch (...) {
        return Error(err::InternalError, standardErrorText(err::InternalError));
    }
}

}  // namespace rt
