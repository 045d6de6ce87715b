// SPDX-License-Identifier: MIT
// Writes mono 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

namespace spider::tools {

// Samples in [-1, 1]; values beyond are clamped (the synthesis keeps well inside).
// Throws std::runtime_error when the file cannot be written.
void writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace spider::tools
