// SPDX-License-Identifier: MIT
// Lines of a stream with a length cap, so a line that never ends (a device, a huge file)
// cannot take the memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace spider {

enum class LineRead {
  Line,     // `line` holds the next line, without its newline
  End,      // nothing more to read
  TooLong,  // the line ran past the cap; `line` holds its first maxBytes bytes
};

// Reads up to the next newline. At the end of the stream a last line without a newline
// is still a line.
LineRead readLine(std::istream& in, std::string& line, std::size_t maxBytes);

}  // namespace spider
