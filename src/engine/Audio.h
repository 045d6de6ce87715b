// SPDX-License-Identifier: MIT
// Sound effects and the one looping music track, over the backend's audio device. With no
// device everything is muted and one trace line says so.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace spider::engine {

class Audio {
 public:
  explicit Audio(AudioDevice& device);

  bool available() const { return _device.available(); }
  // Loads (or, muted, only checks) a sound file under a name.
  bool load(const std::string& name, const std::string& path);
  bool has(const std::string& name) const { return _clips.count(name) > 0; }
  std::size_t count() const { return _clips.size(); }
  std::vector<std::string> names() const;

  // Unknown names trace once and play nothing.
  void play(const std::string& name, double volume = 1);
  void playMusic(const std::string& name, bool loop = true, double volume = 1);
  void stopMusic();
  // What is playing (empty when none), and how many effects were asked for, so that
  // tests and the log can tell sound that would have played without a device.
  const std::string& music() const { return _music; }
  int effectsPlayed() const { return _effectsPlayed; }
  const std::string& lastEffect() const { return _lastEffect; }

 private:
  struct Clip {
    std::string path;
    std::unique_ptr<SoundClip> clip;
  };
  AudioDevice& _device;
  std::map<std::string, Clip> _clips;
  std::string _music;
  std::string _lastEffect;
  int _effectsPlayed = 0;
  bool _mutedReported = false;
};

}  // namespace spider::engine
