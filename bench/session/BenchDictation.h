#pragma once
// The session bench's own dictation: a spoken-looking mu-law tone with the recognizer's word
// alignment (a word, then a silence, every 0.4 s, a paragraph every 60 words), of any length,
// and the cached dictations' folder that holds it.
#include <QByteArray>
#include <QString>

namespace sessionbench {

constexpr int kBytesPerSecond = 8000;  // 8-bit mu-law mono
constexpr int kSeconds = 600;

QByteArray samples(int seconds = kSeconds);
QByteArray waveFile(int seconds = kSeconds);
QByteArray wordList(int seconds = kSeconds);

// The cached dictations' folder, made before any clock runs: the ten-minute dictation 9001.
const QString& cacheFolder();
// Dictation <seconds> of that many seconds in it; its number.
QString cachedDictation(int seconds);

}  // namespace sessionbench
