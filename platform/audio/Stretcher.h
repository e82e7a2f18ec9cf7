#pragma once
// SoundTouch as the speed converter sets it: mono at the file's rate, with the converter's short
// windows, the tempo alone changing. Its output is read where it lies rather than copied out
// first, and its input goes to its tempo stage alone: the rate stays 1 (the pitch is the
// recording's), where the library puts its rate stage first, an interpolation of every sample
// that changes none of them and took over half the converter's time. At that rate the stage
// the library reads its output from (`output`) is the tempo stage, its last.
#include "platform/audio/SpeechRate.h"

#include <soundtouch/SoundTouch.h>

namespace audio {

struct Stretcher : soundtouch::SoundTouch {
    using soundtouch::FIFOProcessor::ptrBegin;
    void configure(uint samplesPerSecond) {
        setSampleRate(samplesPerSecond);
        setChannels(1);
        setSetting(SETTING_USE_QUICKSEEK, 1);
        // At rate 1 the anti-alias filter only passes the samples through, rounded, and took a
        // third of the converter's time.
        setSetting(SETTING_USE_AA_FILTER, 0);
        setSetting(SETTING_SEQUENCE_MS, SPEECH_SEQUENCE_MS);
        setSetting(SETTING_SEEKWINDOW_MS, SPEECH_SEEK_WINDOW_MS);
        setSetting(SETTING_OVERLAP_MS, SPEECH_OVERLAP_MS);
    }
    void putToTempoStage(const float* samples, uint count) { output->putSamples(samples, count); }
};

}  // namespace audio
