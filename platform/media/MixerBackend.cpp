/*
 * Plays sounds on SDL_mixer channels, opening the device when it is first needed. A play takes the
 * decoded chunk from a small cache, cuts off its start if asked, and stores the id and chunk in
 * the slot whose index is the mixer channel. Later calls find their channel by searching the slots
 * for the id. Cache, slots and offset chunks share ownership, so samples live until the last of
 * them lets go.
 */
#include "media/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"

namespace rt {

struct MixerSoundBackend::Chunk {
    Mix_Chunk* chunk = nullptr;
    // Keeps the cache key's address unique while the entry lives.
    std::shared_ptr<const SoundData> data;
    // An offset chunk plays from inside its parent's samples.
    std::shared_ptr<Chunk> parent;
    // The body runs before the members are destroyed, so an offset chunk is freed while its
    // parent's samples still exist.
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

MixerSoundBackend::MixerSoundBackend() = default;

MixerSoundBackend::~MixerSoundBackend() { close(); }

bool MixerSoundBackend::open() {
    // Silent is remembered, so a missing device is not tried again on every play; only close()
    // makes another attempt possible.
    if (state_ != State::Closed) return state_ == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn(std::string("sound: no audio device (") + SDL_GetError() + "); sounds are silent");
        state_ = State::Silent;
        return false;
    }
    // A decoder that is missing shows as a sound that cannot be decoded.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warn(std::string("sound: cannot open the audio device (") + Mix_GetError() + "); sounds are silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = State::Silent;
        return false;
    }
    Uint16 format = 0;
    // The device may differ from what was asked, so all later arithmetic uses the reported values.
    // For 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    bytesPerFrame_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels_);
    Mix_AllocateChannels(MIX_CHANNELS);
    slots_.assign(MIX_CHANNELS, Slot{});
    state_ = State::Open;
    return true;
}

void MixerSoundBackend::close() {
    // A failed open has already released what it took, so only the state needs resetting.
    if (state_ != State::Open) {
        state_ = State::Closed;
        return;
    }
    // Playback stops before the slots and cache free their chunks, and both are emptied while
    // SDL_mixer is still open.
    Mix_HaltChannel(-1);
    slots_.clear();
    cache_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_ = State::Closed;
}

std::shared_ptr<MixerSoundBackend::Chunk> MixerSoundBackend::chunkFor(const std::shared_ptr<const SoundData>& data) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->first != data.get()) continue;
        // A hit moves to the back, so the front is the entry unused for longest and the first to
        // be dropped.
        cache_.splice(cache_.end(), cache_, it);
        return cache_.back().second;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data->bytes.data(), static_cast<int>(data->bytes.size()));
    // The 1 makes SDL_mixer close the reader, also when decoding fails.
    Mix_Chunk* decoded = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!decoded) {
        log::warn("sound: cannot decode " + (data->name.empty() ? data->file : data->name) + ": " + Mix_GetError());
        return nullptr;
    }
    auto chunk = std::make_shared<Chunk>();
    chunk->chunk = decoded;
    chunk->data = data;
    cache_.emplace_back(data.get(), chunk);
    if (cache_.size() > MAX_CACHED) cache_.pop_front(); // a channel still playing it keeps it alive
    return chunk;
}

std::shared_ptr<MixerSoundBackend::Chunk> MixerSoundBackend::offsetChunk(const std::shared_ptr<Chunk>& whole,
                                                                         double startMs) {
    if (startMs <= 0) return whole;
    // Rounding down to whole frames first keeps the offset from splitting a sample: 250 ms at
    // 44100 Hz is 11025 frames, or 44100 bytes at 4 bytes each.
    auto frames = static_cast<Uint32>(startMs / 1000.0 * frequency_);
    Uint32 offset = frames * static_cast<Uint32>(bytesPerFrame_);
    // A start at or past the end leaves nothing to play, and play then starts no channel.
    if (offset >= whole->chunk->alen) return nullptr;
    Mix_Chunk* part = Mix_QuickLoad_RAW(whole->chunk->abuf + offset, whole->chunk->alen - offset);
    if (!part) return nullptr;
    auto chunk = std::make_shared<Chunk>();
    chunk->chunk = part; // does not own the samples
    chunk->parent = whole;
    return chunk;
}

void MixerSoundBackend::play(std::uint64_t id, const std::shared_ptr<const SoundData>& data, double startMs, int loops,
                             const SoundTransform& transform) {
    if (!data || !open()) return;
    auto whole = chunkFor(data);
    if (!whole) return;
    auto chunk = offsetChunk(whole, startMs);
    if (!chunk) return;
    // SDL_mixer counts repeats after the first pass, so 3 loops become 2 and anything below 1
    // becomes 0. Repeats of an offset chunk begin at the offset again.
    int ch = Mix_PlayChannel(-1, chunk->chunk, std::max(1, loops) - 1);
    if (ch < 0 || ch >= static_cast<int>(slots_.size())) {
        log::debug("sound: every mixer channel is busy");
        return;
    }
    // Replacing the slot lets go of the chunk the channel played before; SDL_mixer no longer uses it.
    slots_[ch] = Slot{id, chunk};
    apply(ch, transform);
    ++started_;
}

int MixerSoundBackend::channelOf(std::uint64_t id) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].id == id) return static_cast<int>(i);
    return -1;
}

void MixerSoundBackend::stop(std::uint64_t id) {
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // Clearing the slot after the halt releases the chunk and forgets the id.
    slots_[ch] = Slot{};
}

void MixerSoundBackend::finished(std::uint64_t id) {
    // The clock says it is over; the device may still be playing its last samples, so the chunk
    // stays until the channel is used again.
    int ch = channelOf(id);
    if (ch >= 0) slots_[ch].id = 0;
}

void MixerSoundBackend::setTransform(std::uint64_t id, const SoundTransform& transform) {
    int ch = channelOf(id);
    if (ch >= 0) apply(ch, transform);
}

void MixerSoundBackend::apply(int channel, const SoundTransform& t) {
    // Volume 0.5 gives 64 of 128. Pan only lowers the opposite side: 0.5 gives left 128 and right
    // 255.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(t.volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    double pan = std::clamp(t.pan, -1.0, 1.0);
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + pan)));
    Mix_SetPanning(channel, left, right);
}

double MixerSoundBackend::decodedLength(const std::shared_ptr<const SoundData>& data) {
    if (!data || !open()) return 0;
    auto chunk = chunkFor(data);
    if (!chunk || frequency_ <= 0) return 0;
    // The division counts whole frames: 176400 bytes at 4 per frame and 44100 Hz are 1000 ms.
    return static_cast<double>(chunk->chunk->alen / static_cast<Uint32>(bytesPerFrame_)) * 1000.0 / frequency_;
}

} // namespace rt
