#pragma once
// Reading RIFF files in the multimedia-file shape: open, descend into chunks, read,
// seek, ascend, close. Reads never pass the caller's count; a chunk that claims more
// than its parent (or the file) holds is cut to what is there, so a truncated file
// reports the audio it has.
#include "platform/audio/WaveTypes.h"

#include <QString>

namespace audio {

// Opens for reading (only MMIO_READ is accepted). 0 on failure, with the reason in
// info->wErrorRet when info is given (MMIOERR_FILENOTFOUND for a missing file).
HMMIO mmioOpen(const QString& path, MMIOINFO* info, DWORD flags);
MMRESULT mmioClose(HMMIO file, UINT flags);
// Bytes read (0 at the end), or -1 on error or a negative count.
LONG mmioRead(HMMIO file, char* buffer, LONG count);
// The new position from the start of the file, or -1.
LONG mmioSeek(HMMIO file, LONG offset, int origin);
// From the current position (within parent when given), finds the chunk: with
// MMIO_FINDRIFF a "RIFF" chunk whose form type is chunk->fccType, with MMIO_FINDLIST a
// "LIST" of that type, with MMIO_FINDCHUNK a chunk whose id is chunk->ckid, without a
// flag the next chunk. Fills chunk (size, data offset) and leaves the file at its data
// (after the form type for RIFF and LIST). MMIOERR_CHUNKNOTFOUND when there is none.
MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);
// Moves to the end of the chunk (and its pad byte).
MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT flags);

}  // namespace audio
