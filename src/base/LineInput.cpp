// SPDX-License-Identifier: MIT
#include "base/LineInput.h"

#include <streambuf>

namespace spider {

// Pulls bytes straight from the stream's buffer, so the end has to be recorded on the stream by
// hand for the next call to report End.
LineRead readLine(std::istream& in, std::string& line, std::size_t maxBytes) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return LineRead::End;
  using Traits = std::streambuf::traits_type;
  bool any = false;
  for (;;) {
    const Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      return any ? LineRead::Line : LineRead::End;
    }
    any = true;
    if (Traits::to_char_type(c) == '\n') return LineRead::Line;
    // The newline test comes first: with a cap of 3, "abc\n" is a Line and "abcd" is TooLong.
    if (line.size() == maxBytes) return LineRead::TooLong;
    line.push_back(Traits::to_char_type(c));
  }
}

}  // namespace spider
