#pragma once
#include <string>
#include <string_view>

namespace vb {

inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Reads the character at byte `i` and moves `i` past it. A broken sequence
// reads as U+FFFD and moves one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

void AppendUtf8(char32_t cp, std::string& out);

}  // namespace vb
