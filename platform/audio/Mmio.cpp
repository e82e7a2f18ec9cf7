#include "platform/audio/Mmio.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <map>
#include <memory>

namespace audio {
namespace {

constexpr FOURCC riff = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC list = mmioFOURCC('L', 'I', 'S', 'T');

struct State {
    std::map<HMMIO, std::unique_ptr<QFile>> files;
    HMMIO next = 0x6000;
};
State& state() {
    static State s;
    return s;
}

QFile* find(HMMIO handle) {
    const auto it = state().files.find(handle);
    return it == state().files.end() ? nullptr : it->second.get();
}

bool readHeader(QFile& f, FOURCC& id, DWORD& size) {
    char bytes[8];
    if (f.read(bytes, 8) != 8) return false;
    id = qFromLittleEndian<quint32>(bytes);
    size = qFromLittleEndian<quint32>(bytes + 4);
    return true;
}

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
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return fail(about.isReadable() ? MMIOERR_CANNOTOPEN : MMIOERR_ACCESSDENIED);
    if (info) info->wErrorRet = 0;
    const HMMIO handle = ++state().next;
    state().files[handle] = std::move(file);
    return handle;
}

MMRESULT mmioClose(HMMIO handle, UINT) {
    return state().files.erase(handle) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

LONG mmioRead(HMMIO handle, char* buffer, LONG count) {
    QFile* f = find(handle);
    if (!f || count < 0 || (!buffer && count > 0)) return -1;
    const qint64 got = f->read(buffer, count);
    return got < 0 ? -1 : LONG(got);
}

LONG mmioSeek(HMMIO handle, LONG offset, int origin) {
    QFile* f = find(handle);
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
    if (target < 0 || target > 0x7FFFFFFF || !f->seek(target)) return -1;
    return LONG(target);
}

MMRESULT mmioDescend(HMMIO handle, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags) {
    QFile* f = find(handle);
    if (!f) return MMSYSERR_INVALHANDLE;
    if (!chunk) return MMSYSERR_INVALPARAM;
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
        const DWORD cut = DWORD(std::min<qint64>(size, available));
        FOURCC type = 0;
        const bool hasType = id == riff || id == list;
        if (hasType) {
            char bytes[4];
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
        at = dataOffset + padded(cut);
    }
    f->seek(end);
    return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT mmioAscend(HMMIO handle, MMCKINFO* chunk, UINT) {
    QFile* f = find(handle);
    if (!f) return MMSYSERR_INVALHANDLE;
    if (!chunk) return MMSYSERR_INVALPARAM;
    const qint64 end = std::min<qint64>(qint64(chunk->dwDataOffset) + padded(chunk->cksize), f->size());
    return f->seek(end) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

}  // namespace audio
