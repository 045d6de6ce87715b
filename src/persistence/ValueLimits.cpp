// SPDX-License-Identifier: MIT
// Bounds on outside data: nesting depth of stored values, and cut, escaped log forms.
#include "persistence/ValueLimits.h"

#include <cstdio>

namespace spider::persistence {
namespace {

// Follows only the nesting; every other event is accepted as it comes. Returning false
// stops the reader at once, so it never goes deeper than the limit.
class DepthSax : public nlohmann::json_sax<Value> {
 public:
  explicit DepthSax(int maxDepth) : _max(maxDepth) {}
  bool tooDeep() const { return _tooDeep; }

  // Scalars and keys leave the depth alone, so a flat list of any length counts as one level.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  // Returning false makes sax_parse report failure, which run turns into Malformed.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // Lists and objects share one counter. With a limit of 40 the fortieth open container is
  // accepted and the forty-first stops the scan; siblings do not add up, since leave gives each
  // level back.
  bool enter() {
    if (++_depth <= _max) return true;
    _tooDeep = true;
    return false;
  }
  bool leave() {
    --_depth;
    return true;
  }

  int _max;
  int _depth = 0;
  bool _tooDeep = false;
};

// Both formats share this mapping from a scan to a DepthCheck; parse only has to feed the given
// handler and return the reader's result.
template <typename Parse>
DepthCheck run(int maxDepth, Parse parse) {
  DepthSax sax(maxDepth);
  bool ok = false;
  try {
    ok = parse(sax);
  } catch (const Value::exception&) {
    ok = false;
  }
  // Asked before ok, because stopping for depth also makes the parse return false and would
  // otherwise be reported as Malformed.
  if (sax.tooDeep()) return DepthCheck::TooDeep;
  return ok ? DepthCheck::Fine : DepthCheck::Malformed;
}

}  // namespace

// A null pointer is scanned as an empty range whatever size says, with NONE lending a valid
// address. Empty input holds no value, so the result is Malformed.
DepthCheck checkMessagePackDepth(const std::uint8_t* bytes, std::size_t size, int maxDepth) {
  static const std::uint8_t NONE = 0;
  const std::uint8_t* first = bytes ? bytes : &NONE;
  return run(maxDepth, [&](DepthSax& sax) {
    return Value::sax_parse(first, first + (bytes ? size : 0), &sax, nlohmann::json::input_format_t::msgpack);
  });
}

DepthCheck checkJsonDepth(std::string_view text, int maxDepth) {
  return run(maxDepth, [&](DepthSax& sax) { return Value::sax_parse(text.begin(), text.end(), &sax); });
}

std::string tooDeepMessage() {
  return "it nests more than " + std::to_string(MAX_NESTING) + " levels deep";
}

// maxBytes limits the bytes taken from text, not the length of the result: an escaped control
// character grows from one byte to four, so a newline comes out as \x0a.
std::string printable(std::string_view text, std::size_t maxBytes) {
  std::string out;
  const std::size_t shown = text.size() > maxBytes ? maxBytes : text.size();
  for (std::size_t i = 0; i < shown; ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // characters below; as unsigned they are copied unchanged.
    const auto c = static_cast<unsigned char>(text[i]);
    // Doubling the backslash keeps a literal \x0a in the text distinct from an escaped newline.
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  // A text of 200 bytes with the default limit shows its first 80 and then "... (200 bytes)".
  if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string describe(const Value& value, std::size_t maxBytes) {
  if (value.is_array()) return "a list of " + std::to_string(value.size());
  if (value.is_object()) return "an object of " + std::to_string(value.size()) + " keys";
  if (value.is_binary()) return "a byte buffer of " + std::to_string(value.get_binary().size());
  // Strings bypass dump(), which throws on invalid UTF-8; printable accepts any bytes.
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    return "\"" + printable(text, maxBytes) + "\"";
  }
  // Containers, buffers and strings have returned by now, so dump() has only a null, boolean or
  // number to write and does not recurse.
  return printable(value.dump(), maxBytes);
}

}  // namespace spider::persistence
