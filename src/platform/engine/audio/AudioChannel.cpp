/*
 * Turns the component's calls into calls on the engine's current backend, along two paths.
 * Starting a sound goes through CanPlay and then Ready, which opens a channel on demand. The other
 * calls go through Opened, which gives null until a channel exists, so stopping or muting an
 * unused component opens nothing. openedOn and channel change together, so an id is only passed to
 * the backend that issued it.
 */
#include "platform/engine/audio/AudioChannel.h"

#include <algorithm>

#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/core/Element.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"

namespace lexora {

void AudioChannel::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!CanPlay(clipName)) return;
    if (AudioBackend* b = Ready()) b->PlayOneShot(channel, clipName, volumeScale);
}

void AudioChannel::Play() {
    if (!CanPlay(clip)) return;
    if (AudioBackend* b = Ready()) b->Play(channel, clip, loop);
}

void AudioChannel::Stop() {
    if (AudioBackend* b = Opened()) b->Stop(channel);
}

void AudioChannel::Pause() {
    if (AudioBackend* b = Opened()) b->Pause(channel);
}

void AudioChannel::UnPause() {
    if (AudioBackend* b = Opened()) b->Resume(channel);
}

bool AudioChannel::IsPlaying() const {
    const AudioBackend* b = Opened();
    return b && b->IsPlaying(channel);
}

void AudioChannel::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    // Before a channel exists only the field changes; Ready passes the volume on when it opens
    // one.
    if (AudioBackend* b = Opened()) b->SetVolume(channel, OutputVolume());
}

void AudioChannel::SetMute(bool value) {
    mute = value;
    if (AudioBackend* b = Opened()) b->SetVolume(channel, OutputVolume());
}

void AudioChannel::OnDisable() {
    // Stop also drops one-shots and a pause, so nothing carries on when the component is enabled
    // again.
    Stop();
}

void AudioChannel::OnDestroy() {
    if (AudioBackend* b = Opened()) b->CloseChannel(channel);
    openedOn = nullptr;
    channel = AudioBackend::kNoChannel;
}

AudioBackend* AudioChannel::Ready() {
    AudioBackend* b = GetEngine().Audio();
    if (!b) return nullptr;
    if (b != openedOn) {
        // First use, or the engine's backend was replaced: the old channel is not ours any more.
        openedOn = b;
        channel = b->OpenChannel();
        // A new channel starts at volume 1, so a volume or mute set earlier must be applied before
        // the first sound.
        b->SetVolume(channel, OutputVolume());
    }
    return b;
}

AudioBackend* AudioChannel::Opened() const {
    AudioBackend* b = GetEngine().Audio();
    // After a backend swap the stored id means nothing to the new backend, which may have given
    // the same number to another component.
    return b && b == openedOn ? b : nullptr;
}

bool AudioChannel::CanPlay(std::string_view what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("AudioChannel " + GetElement().Path() + ": cannot play '" + std::string(what) +
                 "' while inactive");
    return false;
}

float AudioChannel::Volume() const {
    return std::clamp(volume, 0.0f, 1.0f);  // a scene may author any number
}

float AudioChannel::OutputVolume() const {
    return mute ? 0.0f : Volume();
}

}  // namespace lexora
