#pragma once
// Strings to and from zero-terminated single-byte buffers for plain library functions, and
// three settings the server keeps for itself: the date-and-time format of its records'
// time stamps, whether the servlet formats dates itself, and the cancel-all flag.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace ReqServer::modDBRUtils {

// The characters of bytes[0..n] up to the first zero byte, read in Windows-1252.
QString sfnCSTRToBSTR(const QByteArray& bytes, qint16 n);
// The text as a Windows-1252 buffer of length + 2 bytes, zero-terminated; empty when a
// character has no byte in that code page.
QByteArray DBR_BSTR2CSTR(const QString& text);

void SetDateAndTimeFormat(const QString& format);
QString DateAndTimeFormat();
void SetUseCustomDateFormat(bool value);
bool UseCustomDateFormat();
void SetCancelAllRequests(bool value);
bool CancelAllRequests();

}  // namespace ReqServer::modDBRUtils
