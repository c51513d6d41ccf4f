/*
 * Loads sounds, plays them on channels and keeps track of those still playing. Bytes from a file,
 * the library or the caller all pass through makeData, which yields immutable data that sounds,
 * channels and caches share. The clock, not the audio device, decides where a channel is and when
 * it ends: starting one notes the time and schedules a timer that completes it. The backend only
 * makes the sound audible and is created on first use. File cache, library and mixer state are
 * static and shared by the whole process.
 */
#include "media/Sound.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <list>
#include <map>
#include <optional>

#include "core/Log.h"
#include "media/MixerBackend.h"
#include "media/SoundBackend.h"
#include "runtime/Runtime.h"
#include "time/Clock.h"
#include "time/Timer.h"

namespace rt {

RT_DEFINE_CLASS(SoundChannel, "flash.media::SoundChannel", EventDispatcher)
RT_DEFINE_CLASS(Sound, "flash.media::Sound", EventDispatcher)

namespace {

// ---- reading files --------------------------------------------------------------------------------

struct CachedFile {
    // Path, size and modification time together stand for the contents; when size or time differs,
    // loadFile reads the file again.
    std::string path;
    long long size;
    long long mtimeNs;
    std::shared_ptr<const SoundData> data;
};

// Sounds are short effects played again and again; a few stay read.
std::list<CachedFile>& fileCache() {
    static std::list<CachedFile> cache;
    return cache;
}
constexpr std::size_t MAX_CACHED_FILES = 32;
// With 32 entries of at most 8 MiB each, the cache keeps no more than 256 MiB of file bytes.
constexpr std::size_t MAX_CACHED_FILE_BYTES = 8u << 20;

codec::Result<std::shared_ptr<const SoundData>> makeData(codec::Bytes bytes, std::string name, std::string file) {
    // Probed before the record is built, so no SoundData comes from here for bytes the probe
    // refuses.
    auto info = media::probeSound(bytes);
    if (!info) return codec::fail(info.error());
    auto data = std::make_shared<SoundData>();
    data->name = std::move(name);
    data->file = std::move(file);
    data->bytes = std::move(bytes);
    data->info = *info;
    return std::shared_ptr<const SoundData>(std::move(data));
}

// Fills st for the caller as well, and refuses directories and other things that are not regular
// files.
codec::Result<codec::Bytes> readFile(const std::string& path, struct stat* st) {
    if (::stat(path.c_str(), st) != 0 || !S_ISREG(st->st_mode)) return codec::fail("no such sound file: " + path);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(st->st_size) > Sound::MAX_FILE_BYTES)
        return codec::fail("sound file too large: " + path);
    std::ifstream in(path, std::ios::binary);
    codec::Bytes bytes(static_cast<std::size_t>(st->st_size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after the stat gives a short read, which fails rather than leaving zeros
    // at the end.
    if (!in || static_cast<std::size_t>(in.gcount()) != bytes.size()) return codec::fail("cannot read " + path);
    return bytes;
}

codec::Result<std::shared_ptr<const SoundData>> loadFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        auto& cache = fileCache();
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->path != path) continue;
            if (it->size == st.st_size && it->mtimeNs == mtime) {
                // Moving the hit to the back keeps the least recently used file at the front,
                // where eviction takes it.
                cache.splice(cache.end(), cache, it);
                return cache.back().data;
            }
            // The stale entry goes before the new read, so a failed read cannot leave old contents
            // to be found later. The loop must end here, as the iterator is no longer valid.
            cache.erase(it);
            break;
        }
    }
    // This takes a fresh stat, and the new cache entry is keyed by that one rather than by the
    // lookup's.
    auto bytes = readFile(path, &st);
    if (!bytes) return codec::fail(bytes.error());
    // The name stays empty, so soundName falls back to the path.
    auto data = makeData(std::move(bytes).value(), {}, path);
    if (!data) return codec::fail(path + ": " + data.error());
    if (static_cast<std::size_t>(st.st_size) <= MAX_CACHED_FILE_BYTES) {
        auto& cache = fileCache();
        long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        cache.push_back({path, static_cast<long long>(st.st_size), mtime, *data});
        if (cache.size() > MAX_CACHED_FILES) cache.pop_front();
    }
    return data;
}

// ---- the library ----------------------------------------------------------------------------------

struct LibraryEntry {
    // Either path or bytes is the source. The first find turns it into data or sets failed, and
    // later finds repeat that answer without reading or logging again.
    std::string path;
    codec::Bytes bytes;
    std::shared_ptr<const SoundData> data;
    bool failed = false;
};

std::map<std::string, LibraryEntry>& library() {
    static std::map<std::string, LibraryEntry> lib;
    return lib;
}

// ---- the mixer ------------------------------------------------------------------------------------

struct MixerState {
    std::shared_ptr<SoundBackend> backend;
    SoundMixer::Backend wanted = SoundMixer::Backend::Automatic;
    // Holds playing channels strongly, so a sound plays to its end even when the caller drops the
    // returned channel.
    std::map<std::uint64_t, std::shared_ptr<SoundChannel>> active;
    SoundTransform global;
    // Starts at 1 because the mixer backend marks a slot without a current sound with id 0.
    std::uint64_t nextId = 1;
};

MixerState& mixer() {
    static MixerState m;
    return m;
}

SoundTransform mixed(const SoundTransform& t) {
    const auto& g = mixer().global;
    // Volumes multiply and pans add: 0.5 under a global 0.5 gives 0.25, while pans of 0.8 and 0.5
    // are held at 1.
    return {std::clamp(t.volume, 0.0, 1.0) * std::clamp(g.volume, 0.0, 1.0), std::clamp(t.pan + g.pan, -1.0, 1.0)};
}

std::shared_ptr<SoundBackend> makeBackend(SoundMixer::Backend wanted) {
    // An explicit choice skips the environment variable. With no recognised value there, a runtime
    // on the real clock gets the mixer, and any other clock, or no runtime, gets the recording
    // backend.
    if (wanted == SoundMixer::Backend::Automatic) {
        const char* env = std::getenv("VINDREL_SOUND");
        std::string choice = env ? env : "";
        if (choice == "sdl" || choice == "mixer") {
            wanted = SoundMixer::Backend::Mixer;
        } else if (choice == "silent" || choice == "none" || choice == "recording") {
            wanted = SoundMixer::Backend::Recording;
        } else {
            Runtime* rt = Runtime::current();
            bool real = rt && rt->clockMode() == Runtime::ClockMode::Real;
            wanted = real ? SoundMixer::Backend::Mixer : SoundMixer::Backend::Recording;
        }
    }
    if (wanted == SoundMixer::Backend::Mixer) return std::make_shared<MixerSoundBackend>();
    return std::make_shared<RecordingSoundBackend>();
}

} // namespace

// ---- SoundChannel ---------------------------------------------------------------------------------

SoundChannel::SoundChannel() = default;
SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() {
    if (state_ != State::Playing) return;
    auto self = sharedAs<SoundChannel>(); // the mixer lets go of us below
    // Read while the state is still Playing; afterwards position() would return the old frozen_
    // value.
    frozen_ = position();
    state_ = State::Stopped;
    SoundMixer::finish(*this, true);
}

// Each loop runs from the start offset to the end. A 1000 ms sound started at 200 with 2 loops has
// a span of 800: after 1000 ms it is at 200 + 200 = 400, and from 1600 ms on it stays at 1000.
double SoundChannel::position() const {
    if (state_ != State::Playing || !data_) return frozen_;
    double length = data_->info.lengthMs;
    double span = std::max(0.0, length - startMs_);
    double elapsed = clock().elapsedMs() - startedAt_;
    // A start at or past the end leaves no span, and fmod by zero would give NaN.
    if (span <= 0) return std::min(startMs_, length);
    if (elapsed >= span * loops_) return length;
    return startMs_ + std::fmod(std::max(0.0, elapsed), span);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    transform_ = transform;
    // The channel keeps its own values unmixed, so a later change of the global transform can be
    // combined with them afresh. When not playing, it only stores them.
    if (state_ == State::Playing) SoundMixer::backend().setTransform(id_, mixed(transform_));
}

std::string SoundChannel::soundName() const {
    if (!data_) return {};
    return data_->name.empty() ? data_->file : data_->name;
}

void SoundChannel::complete() {
    // finish removes the mixer's reference, and the channel must survive until its listeners have
    // run.
    auto self = sharedAs<SoundChannel>();
    frozen_ = data_ ? data_->info.lengthMs : 0;
    state_ = State::Completed;
    SoundMixer::finish(*this, false);
    // Sent last, so a listener finds the channel already completed and out of the mixer, and may
    // start another sound.
    Event e(SOUND_COMPLETE);
    dispatchEvent(e);
}

// ---- Sound ----------------------------------------------------------------------------------------

std::shared_ptr<Sound> Sound::fromFile(const std::string& path) {
    auto s = std::make_shared<Sound>();
    s->load(path);
    return s;
}

// Returns a Sound even when the bytes are refused; error_ then holds the reason and play returns
// null. fromLibrary returns null instead.
std::shared_ptr<Sound> Sound::fromBytes(codec::Bytes bytes, std::string name) {
    auto s = std::make_shared<Sound>();
    auto data = makeData(std::move(bytes), std::move(name), {});
    if (data) {
        s->data_ = *data;
    } else {
        s->error_ = data.error();
        log::warn("sound: " + s->error_);
    }
    return s;
}

std::shared_ptr<Sound> Sound::fromLibrary(const std::string& name) {
    auto data = SoundLibrary::find(name);
    if (!data) return nullptr;
    auto s = std::make_shared<Sound>();
    s->data_ = std::move(data);
    return s;
}

bool Sound::load(const std::string& path) {
    auto data = loadFile(path);
    if (!data) {
        // A failed load also drops the sound held before, while channels already playing it keep
        // their own reference.
        data_.reset();
        error_ = data.error();
        log::warn("sound: " + error_);
        return false;
    }
    data_ = *data;
    error_.clear();
    return true;
}

const std::string& Sound::url() const {
    static const std::string none;
    return data_ ? data_->file : none;
}

const std::string& Sound::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform& transform) {
    if (!data_) return nullptr;
    auto ch = std::make_shared<SoundChannel>();
    ch->data_ = data_;
    // NaN, infinite and negative start times all become 0, and a loop count below 1 becomes 1.
    ch->startMs_ = std::isfinite(startTime) ? std::max(0.0, startTime) : 0;
    ch->loops_ = std::max(1, loops);
    ch->transform_ = transform;
    SoundMixer::start(ch);
    return ch;
}

// ---- SoundLibrary ---------------------------------------------------------------------------------

void SoundLibrary::define(const std::string& name, const std::string& path) {
    LibraryEntry e;
    e.path = path;
    library()[name] = std::move(e);
}

void SoundLibrary::define(const std::string& name, codec::Bytes bytes) {
    LibraryEntry e;
    e.bytes = std::move(bytes);
    library()[name] = std::move(e);
}

bool SoundLibrary::has(const std::string& name) { return library().count(name) != 0; }
void SoundLibrary::remove(const std::string& name) { library().erase(name); }
void SoundLibrary::clear() { library().clear(); }

std::vector<std::string> SoundLibrary::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : library()) out.push_back(k);
    return out;
}

std::shared_ptr<const SoundData> SoundLibrary::find(const std::string& name) {
    auto it = library().find(name);
    if (it == library().end()) {
        log::debug("sound: no sound named " + name);
        return nullptr;
    }
    LibraryEntry& e = it->second;
    // After a failure data is null, so this returns null.
    if (e.data || e.failed) return e.data;
    codec::Bytes bytes;
    if (!e.path.empty()) {
        struct stat st {};
        auto read = readFile(e.path, &st);
        if (!read) {
            e.failed = true;
            log::warn("sound: " + name + ": " + read.error());
            return nullptr;
        }
        bytes = std::move(read).value();
    } else {
        // Moved rather than copied, so the entry does not keep the bytes twice. They are not
        // needed again, since data or failed answers from now on.
        bytes = std::move(e.bytes);
    }
    auto data = makeData(std::move(bytes), name, e.path);
    if (!data) {
        e.failed = true;
        log::warn("sound: " + name + ": " + data.error());
        return nullptr;
    }
    e.data = *data;
    return e.data;
}

// ---- SoundMixer -----------------------------------------------------------------------------------

void SoundMixer::start(const std::shared_ptr<SoundChannel>& ch) {
    auto& m = mixer();
    // Id, start time and state are in place before the backend hears of the channel. Each start
    // takes a new id, so ids tell one play from another.
    ch->id_ = m.nextId++;
    ch->startedAt_ = clock().elapsedMs();
    ch->state_ = SoundChannel::State::Playing;
    m.active[ch->id_] = ch;
    backend().play(ch->id_, ch->data_, ch->startMs_, ch->loops_, mixed(ch->transform_));
    // The same span as in position(), so both agree on the end: 1000 ms started at 250 with 3
    // loops lasts 750 * 3 = 2250 ms.
    double span = std::max(0.0, ch->data_->info.lengthMs - ch->startMs_);
    double duration = span * ch->loops_;
    // A stopped channel's entry fires into nothing: the id no longer matches a playing channel.
    std::weak_ptr<SoundChannel> weak = ch;
    std::uint64_t id = ch->id_;
    TimerQueue::current().schedule(duration, false, [weak, id] {
        auto c = weak.lock();
        if (c && c->playing() && c->id() == id) c->complete();
    });
}

void SoundMixer::finish(SoundChannel& ch, bool stopped) {
    auto& m = mixer();
    // Uses the stored pointer rather than backend(), so ending a channel never creates a backend.
    if (m.backend) {
        if (stopped) m.backend->stop(ch.id_);
        else m.backend->finished(ch.id_);
    }
    // This may drop the last reference to ch, which is why stop and complete hold one of their
    // own.
    m.active.erase(ch.id_);
}

void SoundMixer::stopAll() {
    // Stopping a channel erases it from active, so the loop that stops them walks a copy.
    std::vector<std::shared_ptr<SoundChannel>> all;
    for (auto& [id, ch] : mixer().active) all.push_back(ch);
    for (auto& ch : all) ch->stop();
}

const SoundTransform& SoundMixer::soundTransform() { return mixer().global; }

void SoundMixer::setSoundTransform(const SoundTransform& transform) {
    mixer().global = transform;
    // Channels already playing are updated too, each from its own unmixed transform.
    for (auto& [id, ch] : mixer().active) backend().setTransform(id, mixed(ch->transform_));
}

std::size_t SoundMixer::playingChannels() { return mixer().active.size(); }

void SoundMixer::useBackend(Backend backend) {
    // Channels are stopped while the old backend can still hear it. The new one is made only when
    // backend() is next called.
    stopAll();
    auto& m = mixer();
    if (m.backend) m.backend->close();
    m.backend.reset();
    m.wanted = backend;
}

void SoundMixer::setBackend(std::shared_ptr<SoundBackend> backend) {
    stopAll();
    auto& m = mixer();
    // Passing the backend already in use leaves it open. Passing null leaves none, and the next
    // use picks one automatically.
    if (m.backend && m.backend != backend) m.backend->close();
    m.backend = std::move(backend);
    m.wanted = Backend::Automatic;
}

// Creates the backend on first use, so the automatic choice sees the runtime current at that
// moment.
SoundBackend& SoundMixer::backend() {
    auto& m = mixer();
    if (!m.backend) {
        m.backend = makeBackend(m.wanted);
        log::info("sound: the " + m.backend->name() + " backend plays the sounds");
    }
    return *m.backend;
}

std::shared_ptr<RecordingSoundBackend> SoundMixer::record() {
    auto r = std::make_shared<RecordingSoundBackend>();
    setBackend(r);
    return r;
}

// The wanted kind is kept, so a sound played afterwards creates a backend by the same choice
// again.
void SoundMixer::shutdown() {
    stopAll();
    auto& m = mixer();
    if (m.backend) m.backend->close();
    m.backend.reset();
}

} // namespace rt
