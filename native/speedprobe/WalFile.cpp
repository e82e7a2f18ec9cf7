#include "WalFile.h"

#include "QuillonError.h"
#include "WalRecord.h"
#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"

#include <QDir>
#include <QFile>

namespace SpeedProbe {
namespace {

// The classes register here: every user of the library creates a reader.
const com::Registration walFile(QLatin1String(kWalFileProgId), QLatin1String(kWalFileClassId),
                                [] { return std::make_shared<WalFile>(); });
const com::Registration walRecord(QLatin1String(kWalRecordProgId), QLatin1String(kWalRecordClassId),
                                  [] { return std::make_shared<SpeedProbe::WalRecord>(); });
const com::Registration quillonError(QLatin1String(kQuillonErrorProgId), QLatin1String(kQuillonErrorClassId),
                                     [] { return std::make_shared<QuillonError>(); });

template <class T>
std::shared_ptr<T> createByClass(const char* classId) {
    auto object = std::dynamic_pointer_cast<T>(com::createObjectByClassId(QLatin1String(classId)));
    if (!object) rt::raise(rt::err::TypeMismatch);
    return object;
}

const QString kInternalErrorCaption = QStringLiteral("Quillon Internal Error");

}  // namespace

WalFile::WalFile()
    : m_error(createByClass<QuillonError>(kQuillonErrorClassId)),
      m_record(createByClass<SpeedProbe::WalRecord>(kWalRecordClassId)) {
    resetReadState();
}

WalFile::~WalFile() = default;

QString WalFile::ErrorMsg() const { return m_error->ErrorMessage(); }
qint32 WalFile::ErrorNumber() const { return m_error->ErrorNumber(); }

qint16 WalFile::NumParagraphs() const { return qint16(m_layout.paragraphCount()); }

QString WalFile::Paragraph(qint16 Index) const {
    if (Index < 0 || Index >= m_layout.paragraphCount()) rt::raise(status::BadIndex, QStringLiteral("Invalid index"));
    return m_layout.paragraph(Index);
}

void WalFile::setBytesPerSecond(qint32 value) {
    m_bytesPerSecond = value;
    m_bytesPerHundredth = value / 100;
}

void WalFile::setAppPath(const QString& value) {
    m_appPath = value;
    m_logFolder = QDir(value).filePath(QStringLiteral("Logs"));
    m_errorsFile = QDir(m_logFolder).filePath(QStringLiteral("PossibleErrors.log"));
}

void WalFile::log(const QString& label, const QString& text, TraceLevel level) const {
    if (!logs(level)) return;
    const QString time = rt::now().toString(QStringLiteral("HH:mm:ss"));
    QFile file(m_globalLogFile);
    if (m_globalLogFile.isEmpty() || !file.open(QIODevice::Append)) {
        win::OutputDebugString(QStringLiteral("Unable to open global log: ") + m_globalLogFile + QLatin1Char('\n'));
        return;
    }
    file.write(QStringLiteral("%1\tSpeedProbe.dll.%2\t%3\n").arg(time, label, text).toUtf8());
    win::OutputDebugString(time + QStringLiteral("\tSpeedProbe.Dll.") + label + QLatin1Char('\t') + text +
                           QLatin1Char('\n'));
}

QString WalFile::recordText(const WalRecStruct& record) const {
    const qint32 toNext = record.Next ? record.Next->ByteOffset - record.ByteOffset : 0;
    return QStringLiteral("Term: ") + record.pszOriginalWord.left(500) +
           QStringLiteral("\tIndexToVisible: %1\tPrevious: %2\tNext: %3\tByteOffset: %4\tByteLen:%5")
               .arg(record.lIndexToVisible)
               .arg(quintptr(record.Previous), 0, 16)
               .arg(quintptr(record.Next), 0, 16)
               .arg(record.ByteOffset)
               .arg(toNext);
}

void WalFile::guardFailed(const char* operation, const QString& entry) const {
    const QString text =
        QStringLiteral("An unexpected internal error has occurred. Please shut down and restart Quillon.\n\n The error "
                       "occurred in:\n\n%1\n\nThe error was:\n\n%2")
            .arg(QStringLiteral("CWalFile::") + QLatin1String(operation), QStringLiteral("BadReadPtr: ") + entry);
    prompt::service().messageBox(text, prompt::style::OKOnly | prompt::style::Critical | prompt::style::SystemModal,
                                 kInternalErrorCaption);
    rt::raise(status::Abort, text);
}

std::shared_ptr<SpeedProbe::WalRecord> WalFile::fill(const WalRecStruct& record) const {
    m_record->SetMinimum(record.Visible, record.RStart, record.OLen, record.IsNewParagraph ? -1 : 0, record.RangeIndex,
                         record.Index);
    return m_record;
}

}  // namespace SpeedProbe
