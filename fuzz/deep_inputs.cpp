// SPDX-License-Identifier: MIT
// Writes deeply nested inputs into a folder per target, made at build time rather than
// kept in the tree, since they are all alike. At 100,000 levels (a few hundred KB each)
// they are replayed as they are; at a few hundred levels (a few KB) they join the corpora
// libFuzzer grows from, where the large ones would slow every run down.
// Usage: deep_inputs SEED_DIR OUT_DIR DEPTH
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string DEEP_ARRAY, DEEP_OBJECT, DEEP_PACKED_ARRAY, DEEP_PACKED_MAP;

void makeValues(int depth) {
  DEEP_ARRAY = repeat("[", depth) + repeat("]", depth);
  DEEP_OBJECT = repeat("{\"\":", depth) + "1" + repeat("}", depth);
  // MessagePack: 0x91 is an array of one item, 0x81 0xa0 a map of one item under the key "".
  DEEP_PACKED_ARRAY = repeat("\x91", depth) + "\xc0";
  DEEP_PACKED_MAP = repeat(std::string("\x81\xa0", 2), depth) + "\xc0";
}

bool failed = false;

void write(const fs::path& dir, const std::string& name, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "deep_inputs: cannot write %s\n", (dir / name).c_str());
    failed = true;
  }
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) failed = true;
  if (text.empty()) {
    std::fprintf(stderr, "deep_inputs: cannot read %s\n", path.c_str());
    failed = true;
  }
  return text;
}

// The seed object with `key` set once more, to `value`, at its end: the reader takes the
// last of repeated keys, so the record is the seed with that field nested deep.
std::string withField(const std::string& seed, const std::string& key, const std::string& value) {
  const auto end = seed.find_last_of('}');
  if (end == std::string::npos) {
    failed = true;
    return seed;
  }
  return seed.substr(0, end) + ",\"" + key + "\":" + value + seed.substr(end);
}

// The name of the seed object's first key.
std::string firstKey(const std::string& seed) {
  const auto open = seed.find('"');
  const auto close = open == std::string::npos ? open : seed.find('"', open + 1);
  if (close == std::string::npos) {
    failed = true;
    return "a";
  }
  return seed.substr(open + 1, close - open - 1);
}

// A JSON target: deep text alone and in the named fields of a seed record.
void jsonTarget(const fs::path& seeds, const fs::path& out, const std::string& target, const std::string& seedName,
                std::initializer_list<std::string> keys) {
  const fs::path dir = out / target;
  write(dir, "deep-array.json", DEEP_ARRAY);
  write(dir, "deep-object.json", DEEP_OBJECT);
  const std::string seed = read(seeds / target / seedName);
  for (std::string key : keys) {
    if (key.empty()) key = firstKey(seed);
    write(dir, "deep-field-" + key + ".json", withField(seed, key, DEEP_ARRAY));
  }
}
}  // namespace

int main(int argc, char** argv) {
  const int depth = argc == 4 ? std::atoi(argv[3]) : 0;
  if (depth < 1) {
    std::fprintf(stderr, "usage: deep_inputs SEED_DIR OUT_DIR DEPTH\n");
    return 2;
  }
  const fs::path seeds = argv[1], out = argv[2];
  makeValues(depth);

  // The records fuzzer: its first byte picks statistics (0), preferences (1), a typed
  // buffer (2) or a stored value (3).
  const fs::path records = out / "persistence_records";
  write(records, "deep-statistics-field", std::string(1, '\0') + "{\"bestScoreEasy\":" + DEEP_ARRAY + "}");
  write(records, "deep-statistics", std::string(1, '\0') + DEEP_OBJECT);
  write(records, "deep-preferences-flag", "\x01{\"isSoundEnabled\":" + DEEP_ARRAY + "}");
  write(records, "deep-preferences-choice", "\x01{\"speedId\":" + DEEP_OBJECT + "}");
  write(records, "deep-typed",
        "\x02\x82\xa5" "class" "\xb7" "mobile.ads.SmartAdModel" "\xa6" "object" + DEEP_PACKED_ARRAY);
  write(records, "deep-value-array", "\x03" + DEEP_PACKED_ARRAY);
  write(records, "deep-value-map", "\x03" + DEEP_PACKED_MAP);

  // The saved game: text (it starts with '{') or MessagePack.
  jsonTarget(seeds, out, "persistence_saved_game", "fresh-type1.json", {"score", "undoHistory"});
  write(out / "persistence_saved_game", "deep-array.msgpack", DEEP_PACKED_ARRAY);
  write(out / "persistence_saved_game", "deep-map.msgpack", DEEP_PACKED_MAP);

  jsonTarget(seeds, out, "ads_configuration", "full.json", {"", "s3MobileBannerConfiguration"});
  jsonTarget(seeds, out, "social_campaign", "good.json", {"", "displayInterval"});
  write(out / "social_campaign", "deep-array.msgpack", DEEP_PACKED_ARRAY);
  jsonTarget(seeds, out, "engine_atlas", "valid.json", {"scale", "regions"});
  return failed ? 1 : 0;
}
