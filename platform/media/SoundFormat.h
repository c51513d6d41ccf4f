#pragma once
// Reading a sound file's length from its headers with our own code, so that the silent recording
// backend (and SOUND_COMPLETE on the runtime's clock) need no audio device. Files are untrusted:
// every size is checked against what is there, and a bad file is an error result.
#include "codec/Result.h"

namespace rt::media {

enum class SoundFormat { Unknown, Wav, Mp3, Ogg };

struct SoundInfo {
    SoundFormat format = SoundFormat::Unknown;
    double lengthMs = 0;
    int sampleRate = 0;
    int channels = 0;
};

// WAV (RIFF, PCM or any codec with a byte rate), MP3 (MPEG 1/2/2.5 layers I-III, with or without
// ID3v2, Xing/Info or VBRI headers, otherwise every frame counted) and Ogg (Vorbis or Opus).
codec::Result<SoundInfo> probeSound(codec::ByteView bytes);

const char* formatName(SoundFormat format);

} // namespace rt::media
