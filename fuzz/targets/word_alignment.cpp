// The word-alignment reader: any file reads or fails with its reason, and a file that read
// can be walked word by word both ways, moved to any offset and read again.
#include "fuzz/FuzzSupport.h"
#include "native/speedprobe/WalFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString file = fuzzsupport::scratchFile(QStringLiteral("dictation.wal"), fuzzsupport::bytes(data, size));
    if (file.isEmpty()) return 0;
    SpeedProbe::WalFile wal;
    wal.setBytesPerSecond(8000);
    try {
        if (wal.ReadWalFile(file) != 0) {
            if (wal.ErrorMsg().isEmpty()) fuzzsupport::finding("a refused file says why", QStringLiteral("a reason"), {});
            return 0;
        }
        wal.SetToFirstVisible();
        for (qint32 n = 0; n < wal.NumVisibleWalRecs() && n < 10000; ++n) {
            wal.CurrentWord();
            wal.CurrentWordAudioLength();
            wal.IncrementWalRecord(-1);
        }
        for (qint32 n = 0; n < 100; ++n) wal.DecrementWalRecord(0);
        for (const qint32 offset : {0, 1, 4000, 8000 * 60, -1}) wal.SetToOffset(offset, -1);
        for (qint16 p = 1; p <= wal.NumParagraphs() && p < 100; ++p) wal.Paragraph(p);
        SpeedProbe::WalFile again;
        again.setBytesPerSecond(8000);
        if (again.ReadWalFile(file) != 0) fuzzsupport::finding("a file that read reads again", QStringLiteral("read"), again.ErrorMsg());
    } catch (...) {
        // Errors the reader raises are its callers' to handle; a crash is the finding.
    }
    return 0;
}
