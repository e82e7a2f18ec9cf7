#pragma once
// A top-level window that writes a line to a file for each message it receives and
// ends the program's event loop when it is closed: the body of the small stand-in
// programs that other processes talk to by caption.
#include "platform/win/Windows.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace win {

class RecordingWindow {
public:
    // The line for a message; an empty one is not written. Each line is appended with
    // CR LF in one write to the file kept open while it is the one at the path, so readers
    // see it at once and a file removed or rotated meanwhile is followed.
    using Format = std::function<QByteArray(UINT message, WPARAM wParam, LPARAM lParam)>;
    // Answers a message before it is recorded (posts, replies); 0 by default.
    using Reaction = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

    RecordingWindow(const QString& className, const QString& caption, QString file, Format format,
                    Reaction reaction = {});
    ~RecordingWindow();
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND handle() const { return m_hwnd; }

    // The bytes of a WM_COPYDATA record.
    static QByteArray copyDataBytes(LPARAM lParam);
    static ULONG_PTR copyDataKind(LPARAM lParam);

private:
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void append(const QByteArray& line) const;

    QString m_file;
    Format m_format;
    Reaction m_reaction;
    HWND m_hwnd = 0;
};

}  // namespace win
