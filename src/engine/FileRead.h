// SPDX-License-Identifier: MIT
// Result of Engine::readFileAsync: the whole file, or why it could not be read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace spider::engine {

enum class FileReadStatus { Ok, NotFound, TooLarge, Failed };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Failed;
  std::string path;
  std::string data;   // the bytes, when ok
  std::string error;  // a readable reason, when not

  bool ok() const { return status == FileReadStatus::Ok; }
};

using FileReadCallback = std::function<void(const FileReadResult&)>;

// Reads a whole file now, refusing more than maxBytes (the engine's async read uses it).
FileReadResult readWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace spider::engine
