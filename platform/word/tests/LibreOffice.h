#pragma once
// LibreOffice headless, the independent reader and writer of the rich-text tests, in a
// profile of its own in the test's folder so that tests running side by side share none.
// The profile asks for character backgrounds to be written as highlights, as the
// dictation documents mark text.
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QString>

namespace wordtests {

class LibreOffice {
public:
    explicit LibreOffice(const testsupport::TempFolder& folder);
    // Empty when LibreOffice is not installed.
    static QString program();
    // Converts a file of the folder into the format ("rtf", "fodt", "txt:Text (encoded):UTF8"),
    // in its folder "out", and returns what it wrote (a text's byte-order mark left out).
    QByteArray convert(const QString& name, const QString& format);

private:
    const testsupport::TempFolder& m_folder;
};

}  // namespace wordtests

#define NEED_LIBREOFFICE() \
    if (wordtests::LibreOffice::program().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed"
