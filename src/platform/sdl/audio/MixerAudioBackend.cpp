/*
 * Plays named clips through SDL_mixer on behalf of channels that callers open by id. One such
 * channel can sound on several mixer channels at once, and voices records, at the index of each
 * mixer channel, who started the sound there, at what scale and from which chunk. Stop, Pause,
 * Resume and SetVolume walk that table to reach a channel's sounds. Clips have to be loaded before
 * they are played; a missing one is logged and skipped.
 */
#include "platform/sdl/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"

namespace lexora {
namespace {

constexpr int kFirstMixerChannels = 32;
// Far more than the game ever layers; past this a sound is dropped rather than the mixer grown.
constexpr int kMostMixerChannels = 256;

// One flag for the whole process, because the mixer's channels are shared by the process and the
// destructor halts them all: a second backend would lose its sounds with the first.
bool deviceOpen = false;

// With no sound card, libasound writes a dozen lines of its own to standard error while SDL
// probes it; our one warning already says sound is off. SDL opens the library by its soname, so
// opening it first reaches the same copy, and a handler that says nothing quiets it. Kept open.
// A page has no ALSA and loads no libraries.
#ifdef __EMSCRIPTEN__
void QuietenAlsa() {}
#else
void SayNothing(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    using SetHandler = int (*)(decltype(&SayNothing));
    // The initialiser of a static runs once, so reopening the audio does not load the library or
    // set the handler again.
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;  // no ALSA here: nothing to quieten
        if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
            set(&SayNothing);
        return true;
    }();
    (void)done;
}
#endif

// Maps 0 to 1 onto the mixer's 0 to 128, clamped first: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (deviceOpen) return fail("the audio device is already open");
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
        // Undoes the audio start, so a failed Open leaves nothing running and can be tried again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(why));
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channelCount);
    // Loaded chunks are converted to the device's format, so this turns their byte length into
    // seconds. At 44100 Hz, stereo and 16 bits it is 44100 * 2 * 2 = 176400, and a chunk of 88200
    // bytes lasts half a second.
    backend->bytesPerSecond =
        frequency * channelCount * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    // Sized by what the mixer really allocated, so every index in voices is a valid mixer channel.
    backend->voices.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstMixerChannels)));
    deviceOpen = true;
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Everything is halted before the chunks are freed, as the mixer reads from them while it
    // plays. The flag is cleared last, once a new Open can succeed.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool MixerAudioBackend::LoadClip(const std::string& name, const std::string& wavPath) {
    Mix_Chunk* chunk = Mix_LoadWAV(wavPath.c_str());
    if (!chunk) {
        Log::Error("Audio: cannot read the sound file " + wavPath + ": " + Mix_GetError());
        return false;
    }
    // The new file has been read by now, so a failed reload keeps the old clip.
    if (const auto it = clips.find(name); it != clips.end()) {
        // Nothing may go on playing from memory about to be freed.
        for (size_t k = 0; k < voices.size(); ++k)
            if (voices[k].chunk == it->second.chunk) Mix_HaltChannel(static_cast<int>(k));
        Mix_FreeChunk(it->second.chunk);
    }
    const double seconds =
        bytesPerSecond > 0 ? static_cast<double>(chunk->alen) / bytesPerSecond : 0;
    clips[name] = Clip{chunk, seconds};
    return true;
}

bool MixerAudioBackend::HasClip(std::string_view name) const {
    return clips.find(name) != clips.end();
}

double MixerAudioBackend::ClipLength(std::string_view name) const {
    const auto it = clips.find(name);
    return it == clips.end() ? 0 : it->second.seconds;
}

int MixerAudioBackend::OpenChannel() {
    // Ids only count up, so one kept after CloseChannel finds nothing rather than somebody else's
    // channel.
    const int id = nextChannel++;
    channels[id] = Channel{};
    return id;
}

void MixerAudioBackend::CloseChannel(int channel) {
    // Has to come before the erase: Stop looks the channel up, and without its entry the sounds
    // would play on out of reach.
    Stop(channel);
    channels.erase(channel);
}

void MixerAudioBackend::PlayOneShot(int channel, std::string_view clip, float volumeScale) {
    // The mixer channel is not kept in own, so one-shots overlap each other and a later Play does
    // not replace them by intent.
    if (Channel* ch = Find(channel))
        Start(channel, *ch, clip, std::clamp(volumeScale, 0.0f, 1.0f), 0);
}

void MixerAudioBackend::Play(int channel, std::string_view clip, bool loop) {
    Channel* ch = Find(channel);
    if (!ch) return;
    // The earlier clip may have ended and its mixer channel gone to another owner; the check keeps
    // that owner's sound from being cut.
    if (ch->own >= 0 && Sounds(ch->own, channel)) Mix_HaltChannel(ch->own);
    ch->own = -1;
    // Clears a pause, or Start would hold the new clip silent. One-shots paused on this channel go
    // on as well.
    Resume(channel);
    // A loop count of -1 repeats without end and 0 plays once. When nothing could start, own
    // becomes -1 again.
    ch->own = Start(channel, *ch, clip, 1, loop ? -1 : 0);
}

void MixerAudioBackend::Stop(int channel) {
    Channel* ch = Find(channel);
    if (!ch) return;
    for (size_t k = 0; k < voices.size(); ++k)
        if (Sounds(static_cast<int>(k), channel)) Mix_HaltChannel(static_cast<int>(k));
    ch->paused = false;
    ch->own = -1;
}

void MixerAudioBackend::Pause(int channel) {
    Channel* ch = Find(channel);
    if (!ch) return;
    // Set even when nothing sounds, since Start reads it to hold back sounds begun during the
    // pause.
    ch->paused = true;
    for (size_t k = 0; k < voices.size(); ++k)
        if (Sounds(static_cast<int>(k), channel)) Mix_Pause(static_cast<int>(k));
}

void MixerAudioBackend::Resume(int channel) {
    Channel* ch = Find(channel);
    if (!ch) return;
    ch->paused = false;
    for (size_t k = 0; k < voices.size(); ++k)
        if (Sounds(static_cast<int>(k), channel)) Mix_Resume(static_cast<int>(k));
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
    Channel* ch = Find(channel);
    if (!ch) return;
    ch->volume = std::clamp(volume, 0.0f, 1.0f);
    // The sound's own scale stays in force: channel volume 0.5 with scale 0.5 gives 0.25, or 32 of
    // 128.
    for (size_t k = 0; k < voices.size(); ++k)
        if (Sounds(static_cast<int>(k), channel))
            Mix_Volume(static_cast<int>(k), MixerVolume(ch->volume * voices[k].scale));
}

bool MixerAudioBackend::IsPlaying(int channel) const {
    const auto it = channels.find(channel);
    // The mixer counts a paused sound as playing, so the pause is tested separately.
    if (it == channels.end() || it->second.paused) return false;
    for (size_t k = 0; k < voices.size(); ++k)
        if (Sounds(static_cast<int>(k), channel)) return true;
    return false;
}

int MixerAudioBackend::Start(int channel, Channel& ch, std::string_view clip, float scale,
                             int loops) {
    const Clip* c = FindClip(clip);
    if (!c) return -1;
    const int k = FreeMixerChannel();
    if (k < 0) return -1;
    voices[static_cast<size_t>(k)] = Voice{channel, scale, c->chunk};
    // Set before starting, so not one sample goes out at the last sound's volume. A sound
    // started on a paused channel waits, silent, with the rest of it.
    Mix_Volume(k, ch.paused ? 0 : MixerVolume(ch.volume * scale));
    if (Mix_PlayChannel(k, c->chunk, loops) < 0) {
        Log::Warning(std::string("Audio: cannot play '") + std::string(clip) +
                     "': " + Mix_GetError());
        voices[static_cast<size_t>(k)] = Voice{};
        return -1;
    }
    if (ch.paused) {
        // A pause takes hold only on a channel that is already playing, so it follows the start;
        // the zero volume above covers the moment between. The real volume is then set, ready for
        // Resume.
        Mix_Pause(k);
        Mix_Volume(k, MixerVolume(ch.volume * scale));
    }
    return k;
}

int MixerAudioBackend::FreeMixerChannel() {
    // A paused sound still counts as playing here, so its mixer channel is not taken from it.
    for (size_t k = 0; k < voices.size(); ++k)
        if (!Mix_Playing(static_cast<int>(k))) return static_cast<int>(k);
    const int have = static_cast<int>(voices.size());
    if (have >= kMostMixerChannels) {
        if (!warnedFull) Log::Warning("Audio: too many sounds at once; dropping new ones");
        warnedFull = true;
        return -1;
    }
    voices.resize(
        static_cast<size_t>(Mix_AllocateChannels(std::min(have * 2, kMostMixerChannels))));
    // The first added channel has the old count as its index: growing from 32 to 64 returns 32. If
    // the mixer gave no more, the sound is dropped.
    return static_cast<int>(voices.size()) > have ? have : -1;
}

bool MixerAudioBackend::Sounds(int mixerChannel, int owner) const {
    // Both tests are needed: the owner stays in the table after its sound has ended.
    return voices[static_cast<size_t>(mixerChannel)].owner == owner && Mix_Playing(mixerChannel);
}

const MixerAudioBackend::Clip* MixerAudioBackend::FindClip(std::string_view name) {
    const auto it = clips.find(name);
    if (it != clips.end()) return &it->second;
    // Each missing name is remembered, so a sound asked for over and over is logged once.
    if (std::find(warnedClips.begin(), warnedClips.end(), name) == warnedClips.end()) {
        warnedClips.emplace_back(name);
        Log::Warning("Audio: no clip named '" + std::string(name) + "'");
    }
    return nullptr;
}

MixerAudioBackend::Channel* MixerAudioBackend::Find(int channel) {
    const auto it = channels.find(channel);
    return it == channels.end() ? nullptr : &it->second;
}

}  // namespace lexora
