/*
 * Reads RIFF files through numbered handles kept in one process-wide map. A handle leads to an
 * OpenFile, which has its own position and serves reads from one block in memory, so a seek costs
 * nothing until the next read. mmioDescend walks the chunk headers from the current position and
 * fills in an MMCKINFO, which can then bound a nested descend as its parent and tells mmioAscend
 * where the chunk ends. The calls share that position, so what one finds depends on where the last
 * one left it.
 */
#include "platform/audio/Mmio.h"

#include "platform/audio/HandleMap.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace audio {
namespace {

constexpr FOURCC riff = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC list = mmioFOURCC('L', 'I', 'S', 'T');

// An open file with a position of its own and the block read last: the player reads a
// word at a time and seeks past every silence, which through a buffered file device would
// each be a system call and a block read again.
class OpenFile {
public:
    explicit OpenFile(const QString& path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    qint64 pos() const { return m_pos; }
    qint64 size() const { return m_file.size(); }
    // A position past the end is taken too; a read there gives 0 bytes.
    bool seek(qint64 to) {
        if (to < 0) return false;
        m_pos = to;
        return true;
    }
    qint64 read(char* into, qint64 count) {
        qint64 done = 0;
        while (done < count) {
            if (m_pos < m_blockStart || m_pos >= m_blockStart + m_block.size()) {
                // Bytes already copied are returned first; an error shows as -1 only when the call
                // got none.
                if (!fill()) return done > 0 ? done : (m_failed ? -1 : 0);
            }
            const qint64 n = std::min(count - done, m_blockStart + m_block.size() - m_pos);
            std::memcpy(into + done, m_block.constData() + (m_pos - m_blockStart), size_t(n));
            done += n;
            m_pos += n;
        }
        return done;
    }

private:
    static constexpr qint64 kBlock = 64 * 1024;
    // The block at the position; false at the end or on an error.
    bool fill() {
        m_block.resize(kBlock);
        ssize_t n;
        do n = ::pread(m_file.handle(), m_block.data(), size_t(kBlock), off_t(m_pos));
        while (n < 0 && errno == EINTR);
        m_failed = n < 0;
        // At the end or on an error the block is left empty, so the next read tries the file
        // again.
        m_block.resize(n > 0 ? qsizetype(n) : 0);
        m_blockStart = m_pos;
        return n > 0;
    }
    QFile m_file;
    qint64 m_pos = 0;
    QByteArray m_block;
    qint64 m_blockStart = 0;
    bool m_failed = false;
};

struct State {
    HandleMap<HMMIO, std::unique_ptr<OpenFile>> files;
    // Counted up before use, so the first handle is 0x6001 and 0 is left for failure.
    HMMIO next = 0x6000;
};
State& state() {
    static State s;
    return s;
}

OpenFile* find(HMMIO handle) {
    const auto* file = state().files.find(handle);
    return file ? file->get() : nullptr;
}

bool readHeader(OpenFile& f, FOURCC& id, DWORD& size) {
    char bytes[8];
    if (f.read(bytes, 8) != 8) return false;
    id = qFromLittleEndian<quint32>(bytes);
    size = qFromLittleEndian<quint32>(bytes + 4);
    return true;
}

// RIFF chunks are padded to an even length: a size of 5 takes 6 bytes, a size of 6 stays 6.
qint64 padded(qint64 size) { return size + (size & 1); }

}  // namespace

HMMIO mmioOpen(const QString& path, MMIOINFO* info, DWORD flags) {
    const auto fail = [&](UINT why) -> HMMIO {
        if (info) info->wErrorRet = why;
        return 0;
    };
    if (flags != MMIO_READ) return fail(MMIOERR_CANNOTOPEN);
    const QFileInfo about(path);
    if (!about.exists() || about.isDir()) return fail(MMIOERR_FILENOTFOUND);
    auto file = std::make_unique<OpenFile>(path);
    if (!file->open()) return fail(about.isReadable() ? MMIOERR_CANNOTOPEN : MMIOERR_ACCESSDENIED);
    if (info) info->wErrorRet = 0;
    const HMMIO handle = ++state().next;
    state().files.add(handle) = std::move(file);
    return handle;
}

MMRESULT mmioClose(HMMIO handle, UINT) {
    // Erasing the entry destroys the OpenFile, which closes the file.
    return state().files.erase(handle) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

LONG mmioRead(HMMIO handle, char* buffer, LONG count) {
    OpenFile* f = find(handle);
    if (!f || count < 0 || (!buffer && count > 0)) return -1;
    const qint64 got = f->read(buffer, count);
    return got < 0 ? -1 : LONG(got);
}

LONG mmioSeek(HMMIO handle, LONG offset, int origin) {
    OpenFile* f = find(handle);
    if (!f) return -1;
    qint64 base = 0;
    switch (origin) {
    case SEEK_SET_ORIGIN: break;
    case SEEK_CUR_ORIGIN:
        base = f->pos();
        if (offset == 0) return base <= 0x7FFFFFFF ? LONG(base) : -1;  // a question, not a move
        break;
    case SEEK_END_ORIGIN: base = f->size(); break;
    default: return -1;
    }
    const qint64 target = base + offset;
    // The position has to fit the LONG returned, so one past 0x7FFFFFFF is refused and the old one
    // stays.
    if (target < 0 || target > 0x7FFFFFFF || !f->seek(target)) return -1;
    return LONG(target);
}

MMRESULT mmioDescend(HMMIO handle, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags) {
    OpenFile* f = find(handle);
    if (!f) return MMSYSERR_INVALHANDLE;
    if (!chunk) return MMSYSERR_INVALPARAM;
    // Added as 64-bit numbers, so a huge cksize cannot wrap round to a small end.
    const qint64 end = parent ? std::min<qint64>(qint64(parent->dwDataOffset) + parent->cksize, f->size()) : f->size();
    const FOURCC wantedType = chunk->fccType;
    const FOURCC wantedId = flags & MMIO_FINDRIFF ? riff : flags & MMIO_FINDLIST ? list : chunk->ckid;
    const bool anyChunk = !(flags & (MMIO_FINDRIFF | MMIO_FINDLIST | MMIO_FINDCHUNK));
    for (qint64 at = f->pos(); at + 8 <= end;) {
        FOURCC id = 0;
        DWORD size = 0;
        if (!f->seek(at) || !readHeader(*f, id, size)) break;
        const qint64 dataOffset = at + 8;
        const qint64 available = end - dataOffset;
        // In a file of 100 bytes, a chunk at 36 that claims 1000 has its data at 44 and is cut to
        // 56.
        const DWORD cut = DWORD(std::min<qint64>(size, available));
        FOURCC type = 0;
        const bool hasType = id == riff || id == list;
        if (hasType) {
            char bytes[4];
            // The size of a RIFF or LIST counts its four-byte type, so one too small to hold it
            // ends the search.
            if (cut < 4 || f->read(bytes, 4) != 4) break;
            type = qFromLittleEndian<quint32>(bytes);
        }
        if (anyChunk || (id == wantedId && (!(flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) || type == wantedType))) {
            chunk->ckid = id;
            chunk->cksize = cut;
            chunk->fccType = type;
            chunk->dwDataOffset = DWORD(dataOffset);
            chunk->dwFlags = 0;
            f->seek(dataOffset + (hasType ? 4 : 0));
            return MMSYSERR_NOERROR;
        }
        // Steps over the whole chunk, nested ones included, so a search stays on one level.
        at = dataOffset + padded(cut);
    }
    // A failed search leaves the position at the end, so the caller must seek back before looking
    // for another chunk.
    f->seek(end);
    return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT mmioAscend(HMMIO handle, MMCKINFO* chunk, UINT) {
    OpenFile* f = find(handle);
    if (!f) return MMSYSERR_INVALHANDLE;
    if (!chunk) return MMSYSERR_INVALPARAM;
    // The file may end before the pad byte, hence the limit.
    const qint64 end = std::min<qint64>(qint64(chunk->dwDataOffset) + padded(chunk->cksize), f->size());
    return f->seek(end) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

}  // namespace audio
