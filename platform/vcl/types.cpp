/*
 * Implements a 1-based byte string and its walks over UTF-8 text. CodePointCount, CodePoint and
 * ToU32 step with SequenceLength, so they agree on where each character starts, malformed bytes
 * included. FromU32 goes the other way through AppendUtf8.
 */
#include "platform/vcl/types.h"

#include <cctype>

namespace {

// Length of the UTF-8 sequence that starts at s[i]; 1 for a malformed byte.
std::size_t SequenceLength(const std::string& s, std::size_t i, char32_t* cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    if (cp) *cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    c = b0 & 0x07;
  } else {
    if (cp) *cp = b0;
    return 1;
  }
  // A sequence cut off by the end of the string counts as one malformed byte, which also keeps the
  // loop below in range.
  if (i + n > s.size()) {
    if (cp) *cp = b0;
    return 1;
  }
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      if (cp) *cp = b0;
      return 1;
    }
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    c = (c << 6) | (b & 0x3F);
  }
  if (cp) *cp = c;
  return n;
}

// Writes the lead byte, then six bits per continuation byte: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

char AnsiString::operator[](int index) const {
  if (index < 1 || index > Length()) return 0;
  return s_[std::size_t(index - 1)];
}

char& AnsiString::operator[](int index) {
  static thread_local char sink;
  if (index < 1 || index > Length()) {
    // Cleared on each use, so a character written out of range earlier is not read back.
    sink = 0;
    return sink;
  }
  return s_[std::size_t(index - 1)];
}

int AnsiString::Pos(const AnsiString& sub) const {
  if (sub.s_.empty()) return 0;
  const auto at = s_.find(sub.s_);
  return at == std::string::npos ? 0 : int(at) + 1;
}

AnsiString AnsiString::SubString(int index, int count) const {
  // Positions before 1 use up part of count: SubString(-1, 4) becomes index 1, count 2.
  if (index < 1) {
    count += index - 1;
    index = 1;
  }
  if (count <= 0 || index > Length()) return AnsiString();
  return AnsiString(s_.substr(std::size_t(index - 1), std::size_t(count)));
}

// Unlike SubString, an index below 1 is not shifted; the string stays unchanged.
AnsiString& AnsiString::Delete(int index, int count) {
  if (index < 1 || index > Length() || count <= 0) return *this;
  s_.erase(std::size_t(index - 1), std::size_t(count));
  return *this;
}

AnsiString AnsiString::UpperCase() const {
  std::string r = s_;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return AnsiString(std::move(r));
}

AnsiString AnsiString::LowerCase() const {
  std::string r = s_;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return AnsiString(std::move(r));
}

int AnsiString::CodePointCount() const {
  int n = 0;
  for (std::size_t i = 0; i < s_.size(); i += SequenceLength(s_, i, nullptr)) ++n;
  return n;
}

AnsiString AnsiString::CodePoint(int index) const {
  if (index < 1) return AnsiString();
  int n = 0;
  for (std::size_t i = 0; i < s_.size();) {
    const std::size_t len = SequenceLength(s_, i, nullptr);
    if (++n == index) return AnsiString(s_.substr(i, len));
    i += len;
  }
  return AnsiString();
}

// A malformed byte becomes the code point of its own value, so a lone FF turns into U+00FF, which
// FromU32 writes as C3 BF.
std::u32string AnsiString::ToU32() const {
  std::u32string out;
  for (std::size_t i = 0; i < s_.size();) {
    char32_t c = 0;
    i += SequenceLength(s_, i, &c);
    out += c;
  }
  return out;
}

AnsiString AnsiString::FromU32(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return AnsiString(std::move(out));
}

AnsiString IntToStr(int value) { return AnsiString(std::to_string(value)); }
