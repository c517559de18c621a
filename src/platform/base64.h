#pragma once
// Base64 with the standard alphabet and "=" padding, as the save is stored.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

std::string Base64Encode(std::string_view bytes);
std::string Base64Encode(const std::vector<uint8_t>& bytes);
std::string Base64Encode(std::span<const uint8_t> bytes);
// The text of `bytes` followed by `zeros` zero bytes: a buffer's zero tail is written without
// being read.
std::string Base64Encode(std::span<const uint8_t> bytes, size_t zeros);

// Decodes `text` into `out` and returns true. Spaces, tabs, CR and LF are skipped anywhere (text
// editors add a final newline). Any other malformed text (a character outside the alphabet, a
// length that is not a multiple of 4, padding before the end, more than two "=", or non-zero
// bits left over in the last character) returns false, leaves `out` empty and, when `error` is
// given, says what and where.
bool Base64Decode(std::string_view text, std::string& out, std::string* error = nullptr);
bool Base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string* error = nullptr);

}  // namespace kt
