// SPDX-License-Identifier: MIT
#include "engine/Audio.h"

#include "base/Trace.h"

namespace spider::engine {

// Keeps loaded sounds by name and plays them through the device: effects from the loaded clip,
// music from the stored path. Both look the name up first, so an unknown one leaves the counters
// and the current music as they were. A known name is recorded before the device is checked, and
// so also counts when muted.
Audio::Audio(AudioDevice& device) : _device(device) {}

bool Audio::load(const std::string& name, const std::string& path) {
  std::string error;
  auto clip = _device.load(path, error);
  if (!clip) {
    spider::trace("audio: cannot load " + path + ": " + error);
    return false;
  }
  // Loading a name again replaces its entry; a failed load returns earlier and keeps the old one.
  _clips[name] = {path, std::move(clip)};
  return true;
}

std::vector<std::string> Audio::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : _clips) out.push_back(name);
  return out;
}

void Audio::play(const std::string& name, double volume) {
  auto it = _clips.find(name);
  if (it == _clips.end()) {
    spider::trace("audio: no sound named " + name);
    return;
  }
  ++_effectsPlayed;
  _lastEffect = name;
  if (!_device.available()) {
    if (!_mutedReported) spider::trace("audio: no audio device, sound is muted");
    _mutedReported = true;
    return;
  }
  _device.play(*it->second.clip, volume);
}

void Audio::playMusic(const std::string& name, bool loop, double volume) {
  auto it = _clips.find(name);
  if (it == _clips.end()) {
    spider::trace("audio: no music named " + name);
    return;
  }
  _music = name;
  if (!_device.available()) {
    if (!_mutedReported) spider::trace("audio: no audio device, sound is muted");
    _mutedReported = true;
    return;
  }
  _device.playMusic(it->second.path, loop, volume);
}

void Audio::stopMusic() {
  _music.clear();
  _device.stopMusic();
}

}  // namespace spider::engine
