#pragma once
// The records, handles and numbers of the waveform-audio and multimedia-file calls, in
// the shapes their callers were written against.
#include "platform/win/Types.h"

namespace audio {

using win::BYTE;
using win::DWORD;
using win::LONG;
using win::UINT;
using win::WORD;
using MMRESULT = UINT;
using HWAVEOUT = quintptr;  // 0 is no device
using HMMIO = quintptr;     // 0 is no file
using FOURCC = DWORD;

// Results of the waveform calls.
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

// Notices posted to the callback window; lParam of MM_WOM_DONE is the header's address.
constexpr UINT MM_WOM_OPEN = 0x3BB;
constexpr UINT MM_WOM_CLOSE = 0x3BC;
constexpr UINT MM_WOM_DONE = 0x3BD;

constexpr UINT WAVE_MAPPER = 0xFFFFFFFF;
constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_WINDOW = 0x00010000;

constexpr WORD WAVE_FORMAT_PCM = 1;
constexpr WORD WAVE_FORMAT_ALAW = 6;
constexpr WORD WAVE_FORMAT_MULAW = 7;

#pragma pack(push, 1)
// The 18-byte format record, as a "fmt " chunk begins.
struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

constexpr DWORD WHDR_DONE = 0x01;
constexpr DWORD WHDR_PREPARED = 0x02;
constexpr DWORD WHDR_BEGINLOOP = 0x04;
constexpr DWORD WHDR_ENDLOOP = 0x08;
constexpr DWORD WHDR_INQUEUE = 0x10;

// A buffer header (32 bytes where pointers are 4; here their natural size, which the
// callers pass as the header size); the caller owns it and its data until the device
// hands it back.
struct WAVEHDR {
    char* lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBytesRecorded = 0;
    quintptr dwUser = 0;
    DWORD dwFlags = 0;
    DWORD dwLoops = 0;
    WAVEHDR* lpNext = nullptr;
    quintptr reserved = 0;
};

// Supported-format bits of the capabilities (mono, stereo; 8 and 16 bits; 11, 22, 44 kHz).
constexpr DWORD WAVE_FORMAT_1M08 = 0x0001;
constexpr DWORD WAVE_FORMAT_1M16 = 0x0004;
constexpr DWORD WAVE_FORMAT_2M08 = 0x0010;
constexpr DWORD WAVE_FORMAT_2M16 = 0x0040;
constexpr DWORD WAVE_FORMAT_4M08 = 0x0100;
constexpr DWORD WAVE_FORMAT_4M16 = 0x0400;

struct WAVEOUTCAPS {
    WORD wMid = 0;
    WORD wPid = 0;
    DWORD vDriverVersion = 0;
    QString szPname;
    DWORD dwFormats = 0;
    WORD wChannels = 0;
    DWORD dwSupport = 0;
};

constexpr UINT TIME_MS = 0x0001;
constexpr UINT TIME_SAMPLES = 0x0002;
constexpr UINT TIME_BYTES = 0x0004;

struct MMTIME {
    UINT wType = TIME_BYTES;
    DWORD value = 0;  // milliseconds, samples or bytes as wType says
};

// Multimedia file results and flags.
constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
constexpr MMRESULT MMIOERR_OUTOFMEMORY = 258;
constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
constexpr MMRESULT MMIOERR_CANNOTREAD = 261;
constexpr MMRESULT MMIOERR_CANNOTSEEK = 264;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;
constexpr MMRESULT MMIOERR_ACCESSDENIED = 268;
constexpr MMRESULT MMIOERR_INVALIDFILE = 272;

constexpr DWORD MMIO_READ = 0x00000000;
constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;
constexpr UINT MMIO_FINDLIST = 0x0040;

constexpr int SEEK_SET_ORIGIN = 0;
constexpr int SEEK_CUR_ORIGIN = 1;
constexpr int SEEK_END_ORIGIN = 2;

struct MMIOINFO {
    DWORD dwFlags = 0;
    UINT wErrorRet = 0;  // why an open failed
};

struct MMCKINFO {
    FOURCC ckid = 0;
    DWORD cksize = 0;
    FOURCC fccType = 0;
    DWORD dwDataOffset = 0;
    DWORD dwFlags = 0;
};

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
    return DWORD(BYTE(a)) | DWORD(BYTE(b)) << 8 | DWORD(BYTE(c)) << 16 | DWORD(BYTE(d)) << 24;
}

}  // namespace audio
