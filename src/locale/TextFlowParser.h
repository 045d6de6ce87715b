// SPDX-License-Identifier: MIT
// Turns the three source forms of a rendered text (plain, a small HTML subset, a small
// flow markup) into the plain paragraph text the layout engine draws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spider::locale {

enum class TextSourceForm { Plain, Html, TextLayout };

// Plain text is taken as it is. HTML accepts p, br, b, strong, i, em, u, span and font
// (attributes ignored, white space collapsed, the usual entities); the flow markup accepts
// TextFlow, p, span, br and tab the same way. An unclosed or unknown tag, a stray closing
// tag or a bad entity gives nullopt.
std::optional<std::string> parseTextFlow(TextSourceForm form, std::string_view source);

}  // namespace spider::locale
