#include "platform/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt {
namespace {

std::string Decoded(std::string_view text) {
  std::string out, error;
  EXPECT_TRUE(Base64Decode(text, out, &error)) << text << ": " << error;
  return out;
}

TEST(Base64, MatchesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Decoded(encoded), plain);
  }
  EXPECT_EQ(Base64Encode(std::string("\xfb\xff\xfe", 3)), "+//+");
}

TEST(Base64, RoundTripsEveryByteValueAndLength) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(Decoded(Base64Encode(all)), all);

  uint32_t state = 12345;
  for (size_t len = 0; len <= 300; ++len) {
    std::vector<uint8_t> bytes(len);
    for (auto& b : bytes) {
      state = state * 1103515245u + 12345u;
      b = static_cast<uint8_t>(state >> 24);
    }
    std::string encoded = Base64Encode(bytes);
    EXPECT_EQ(encoded.size(), (len + 2) / 3 * 4);
    std::vector<uint8_t> back;
    std::string error;
    ASSERT_TRUE(Base64Decode(encoded, back, &error)) << len << ": " << error;
    EXPECT_EQ(back, bytes) << len;
  }
}

// A buffer's zero tail given as a count: the same text as the buffer encoded whole, for every
// way the written bytes and the zeros can split the groups of three.
TEST(Base64, ZeroTailEncodesAsTheWholeBuffer) {
  for (size_t len = 0; len <= 14; ++len) {
    std::vector<uint8_t> bytes(len);
    for (size_t i = 0; i < len; ++i) bytes[i] = static_cast<uint8_t>(0xf1 - 37 * i);
    for (size_t zeros = 0; zeros <= 14; ++zeros) {
      std::vector<uint8_t> whole = bytes;
      whole.resize(len + zeros, 0);
      EXPECT_EQ(Base64Encode(std::span<const uint8_t>(bytes), zeros), Base64Encode(whole))
          << len << " bytes, " << zeros << " zeros";
    }
  }
}

TEST(Base64, SkipsWhitespace) {
  EXPECT_EQ(Decoded("Zm9vYmFy\n"), "foobar");
  EXPECT_EQ(Decoded("Zm9v\r\nYmFy\r\n"), "foobar");
  EXPECT_EQ(Decoded(" Zm 9v\tYg==\n"), "foob");
  EXPECT_EQ(Decoded(" \n\t\r"), "");
}

TEST(Base64, RejectsMalformedText) {
  const std::string cases[] = {
      "Z",                          // length
      "Zg",                         // length
      "Zg=",                        // length
      "Zm9vY",                      // length
      "Zm9v!A==",                   // bad character
      "Zm9v-_==",                   // the URL alphabet is not ours
      std::string("Zm9v\0AAA", 8),  // NUL
      "Zg==\v",                     // vertical tab is not skipped
      "\xff\xfe\xfd\xfc",
      "Zg==Zg==",   // padding in the middle
      "Zm9=v",      // padding in the middle
      "Z===",       // too much padding
      "====",       // only padding
      "=Zg=",       // padding first
      "Zm9vYg===",  // too much padding
      "Zh==",       // bits left over in the last character
      "Zm9=",       // bits left over in the last character
  };
  for (const auto& text : cases) {
    std::string out = "stale", error;
    EXPECT_FALSE(Base64Decode(text, out, &error)) << text;
    EXPECT_TRUE(out.empty()) << text;
    EXPECT_NE(error.find("invalid Base64"), std::string::npos) << text << ": " << error;
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(Base64Decode(text, bytes)) << text;  // no error text asked for
    EXPECT_TRUE(bytes.empty()) << text;
  }
}

TEST(Base64, SaysWhereTheBadCharacterIs) {
  std::string out, error;
  ASSERT_FALSE(Base64Decode("Zm9v\nYm*y", out, &error));
  EXPECT_NE(error.find("'*' at offset 7"), std::string::npos) << error;
}

}  // namespace
}  // namespace kt
