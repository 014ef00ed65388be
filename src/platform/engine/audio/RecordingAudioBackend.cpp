/*
 * Simulates playback by counting down the remaining seconds of each sound instead of producing
 * audio. Operations that depend on what is sounding first call Sync, which moves the clock to the
 * followed game time and ages the voices, so a change affects only the time after it. Record logs
 * a call with the clock at that moment, and a call on an unknown channel is logged although it
 * changes no channel. Voices belong to their channel and go when they run out, are stopped or
 * replaced, or their clip is reloaded.
 */
#include "platform/engine/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "platform/engine/audio/WavClip.h"
#include "platform/engine/core/Log.h"

namespace lexora {

void RecordingAudioBackend::AddClip(std::string name, double seconds) {
    // A negative length becomes 0. Such a clip is known, so playing it gives no warning, but it
    // never adds a voice.
    clips[std::move(name)] = std::max(0.0, seconds);
}

void RecordingAudioBackend::FollowGameTime(const FrameTime& time) {
    // Settles the clock followed so far, then counts from the new clock's present time. If that
    // reads 5 now and 6 at the next call, sounds age by 1 second, not 6.
    Sync();
    gameTime = &time;
    lastGameTime = time.time;
}

void RecordingAudioBackend::Advance(double seconds) {
    // Game time still pending is applied first; the given seconds then come on top of it.
    Sync();
    if (seconds > 0) Age(seconds);
}

double RecordingAudioBackend::Now() const {
    Sync();
    return now;
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::Plays() const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.kind == CallKind::PlayOneShot || c.kind == CallKind::Play) out.push_back(c);
    return out;
}

float RecordingAudioBackend::Volume(int channel) const {
    const Channel* ch = Find(channel);
    return ch ? ch->volume : 0;
}

bool RecordingAudioBackend::IsPaused(int channel) const {
    const Channel* ch = Find(channel);
    return ch && ch->paused;
}

int RecordingAudioBackend::SoundCount(int channel) const {
    Sync();
    const Channel* ch = Find(channel);
    return ch ? static_cast<int>(ch->voices.size()) : 0;
}

bool RecordingAudioBackend::LoadClip(const std::string& name, const std::string& wavPath) {
    Record(CallKind::LoadClip, kNoChannel, name);
    const std::optional<WavClip> wav = WavClip::Read(wavPath);
    // A format that gives no length yields -1 too, so it fails like an unreadable file. In both
    // cases a clip already stored under the name stays as it was.
    const double length = wav ? wav->Seconds() : -1;
    if (length < 0) {
        Log::Error("Audio: cannot read the sound file " + wavPath);
        return false;
    }
    Sync();
    // Voices carry the old clip's remaining time, so they are dropped on every channel before the
    // new length is stored.
    for (auto& [id, ch] : channels)
        std::erase_if(ch.voices, [&](const Voice& v) { return v.clip == name; });
    clips[name] = length;
    return true;
}

bool RecordingAudioBackend::HasClip(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    return clips.find(name) != clips.end();
}

double RecordingAudioBackend::ClipLength(std::string_view name) const {
    const auto it = clips.find(name);
    return it == clips.end() ? 0 : it->second;
}

int RecordingAudioBackend::OpenChannel() {
    // Ids count up from 1, so kNoChannel never matches a channel and a closed id is never found
    // again.
    const int id = nextChannel++;
    channels[id] = Channel{};
    Record(CallKind::OpenChannel, id);
    return id;
}

void RecordingAudioBackend::CloseChannel(int channel) {
    Record(CallKind::CloseChannel, channel);
    channels.erase(channel);
}

void RecordingAudioBackend::PlayOneShot(int channel, std::string_view clip, float volumeScale) {
    Sync();
    Channel* ch = Find(channel);
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Logged before any check, so a play that makes no sound still shows up. Channel volume 0.5
    // with scale 0.5 is logged as 0.25; an unknown channel gives 0.
    Record(CallKind::PlayOneShot, channel, clip, ch ? ch->volume * scale : 0);
    // Asked before the channel is checked, so an unknown clip warns even on an unknown channel.
    const double length = LengthForPlay(clip);
    if (!ch || length <= 0) return;
    ch->voices.push_back({std::string(clip), length, false, false});
}

void RecordingAudioBackend::Play(int channel, std::string_view clip, bool loop) {
    Sync();
    Channel* ch = Find(channel);
    Record(CallKind::Play, channel, clip, ch ? ch->volume : 0, loop);
    const double length = LengthForPlay(clip);
    if (!ch) return;
    // Only the channel's own clip is replaced; one-shots play on. This and the unpausing happen
    // even when the new clip is unknown, which leaves the channel without a clip of its own.
    std::erase_if(ch->voices, [](const Voice& v) { return v.own; });
    ch->paused = false;
    if (length > 0) ch->voices.push_back({std::string(clip), length, loop, true});
}

void RecordingAudioBackend::Stop(int channel) {
    Sync();
    Record(CallKind::Stop, channel);
    if (Channel* ch = Find(channel)) {
        ch->voices.clear();
        ch->paused = false;
    }
}

void RecordingAudioBackend::Pause(int channel) {
    Sync();
    Record(CallKind::Pause, channel);
    if (Channel* ch = Find(channel)) ch->paused = true;
}

void RecordingAudioBackend::Resume(int channel) {
    Sync();
    Record(CallKind::Resume, channel);
    if (Channel* ch = Find(channel)) ch->paused = false;
}

void RecordingAudioBackend::SetVolume(int channel, float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    Record(CallKind::SetVolume, channel, {}, v);
    if (Channel* ch = Find(channel)) ch->volume = v;
}

bool RecordingAudioBackend::IsPlaying(int channel) const {
    Sync();
    const Channel* ch = Find(channel);
    return ch && !ch->paused && !ch->voices.empty();
}

void RecordingAudioBackend::Sync() const {
    if (!gameTime) return;
    const double t = gameTime->time;
    if (t > lastGameTime) Age(t - lastGameTime);
    // Keeps the highest time seen. If game time goes from 10 back to 3, nothing ages until it
    // passes 10 again.
    lastGameTime = std::max(lastGameTime, t);
}

// Const because queries reach it through Sync; the state it changes is mutable.
void RecordingAudioBackend::Age(double seconds) const {
    now += seconds;
    for (auto& [id, ch] : channels) {
        // The clock moves on for a paused channel too, but its voices keep their remaining time.
        if (ch.paused) continue;
        for (Voice& v : ch.voices)
            if (!v.loop) v.remaining -= seconds;
        // Repeated subtraction leaves rounding errors: 1.0 less ten steps of 0.1 ends slightly
        // above 0. The tolerance lets such a sound end on time.
        std::erase_if(ch.voices, [](const Voice& v) { return !v.loop && v.remaining <= 1e-9; });
    }
}

RecordingAudioBackend::Channel* RecordingAudioBackend::Find(int channel) {
    const auto it = channels.find(channel);
    return it == channels.end() ? nullptr : &it->second;
}

const RecordingAudioBackend::Channel* RecordingAudioBackend::Find(int channel) const {
    const auto it = channels.find(channel);
    return it == channels.end() ? nullptr : &it->second;
}

double RecordingAudioBackend::LengthForPlay(std::string_view clip) {
    const auto it = clips.find(clip);
    if (it != clips.end()) return it->second;
    // Remembering the name keeps a sound that is requested again and again from filling the log.
    if (std::find(warnedClips.begin(), warnedClips.end(), clip) == warnedClips.end()) {
        warnedClips.emplace_back(clip);
        Log::Warning("Audio: no clip named '" + std::string(clip) + "'");
    }
    return -1;
}

void RecordingAudioBackend::Record(CallKind kind, int channel, std::string_view clip, float volume,
                                   bool loop) {
    // Brings the clock up to date for the time stamp; after a caller's own Sync this changes
    // nothing unless game time has moved.
    Sync();
    calls.push_back({kind, channel, std::string(clip), volume, loop, now});
}

}  // namespace lexora
