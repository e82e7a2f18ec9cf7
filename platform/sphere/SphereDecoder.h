#pragma once
// Stand-in of the SPHERE audio decoder library: decodes a NIST SPHERE file in place. The
// sample dictations are uncompressed mu-law already, so decoding is verifying: the header
// is read, the sample count and coding are checked, and the samples are verified against
// the header's checksum when it has one.
#include <QByteArrayView>

// 0 when the file now holds decoded audio; non-zero with the reason kept for SphereError.
extern "C" short SphereDecode(const char* path, int flags);
// The same checks, with the same errors, on the bytes of a file the caller has read: for a
// caller that goes on to use them, so the file is read once.
short SphereDecodeContent(QByteArrayView content);
// The samples' bytes summed, as the header's checksum counts them (its low 16 bits).
quint32 SphereSampleSum(QByteArrayView samples);
// Copies the last decoding error into the buffer, cut to length − 1 characters, terminated.
extern "C" void SphereError(char* buffer, int length);
