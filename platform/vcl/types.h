// Basic value types of the class-library layer: objects, points, rectangles, colours, strings,
// exceptions and the event function types.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

class TObject {
public:
  virtual ~TObject() = default;
};

struct TPoint {
  int x = 0;
  int y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TPoint Point(int x, int y) { return {x, y}; }

// 0x00BBGGRR: red in the low byte. Only the low 24 bits name a colour.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0xF0F0F0;
// What Pixels answers outside the picture (never equal to a real colour).
constexpr TColor clNone = 0xFFFFFFFF;

inline TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
inline uint8_t GetRValue(TColor c) { return uint8_t(c); }
inline uint8_t GetGValue(TColor c) { return uint8_t(c >> 8); }
inline uint8_t GetBValue(TColor c) { return uint8_t(c >> 16); }

// A byte string holding UTF-8 text. Positions are 1-based and count bytes, as the class
// library's string does; the code-point helpers walk characters.
class AnsiString {
public:
  AnsiString() = default;
  AnsiString(const char* s) : s_(s ? s : "") {}
  AnsiString(const char* s, std::size_t n) : s_(s ? std::string(s, n) : std::string()) {}
  AnsiString(const std::string& s) : s_(s) {}
  AnsiString(std::string&& s) : s_(std::move(s)) {}
  AnsiString(std::string_view s) : s_(s) {}
  explicit AnsiString(int decimal) : s_(std::to_string(decimal)) {}

  operator const std::string&() const { return s_; }
  const std::string& str() const { return s_; }
  const char* c_str() const { return s_.c_str(); }  // "" when empty

  int Length() const { return int(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }

  // 1-based byte access. Out of range reads answer 0; writes out of range are ignored.
  char operator[](int index) const;
  char& operator[](int index);

  // 1-based position of the first occurrence of sub, 0 when absent (or sub is empty).
  int Pos(const AnsiString& sub) const;
  // Up to count bytes from the 1-based index; out-of-range parts are left out.
  AnsiString SubString(int index, int count) const;
  // Removes up to count bytes from the 1-based index.
  AnsiString& Delete(int index, int count);

  AnsiString UpperCase() const;  // ASCII letters only
  AnsiString LowerCase() const;  // ASCII letters only

  // Code points of the UTF-8 text (a malformed byte counts as one code point of its own).
  int CodePointCount() const;
  // The UTF-8 bytes of the 1-based index-th code point, empty when out of range.
  AnsiString CodePoint(int index) const;
  std::u32string ToU32() const;
  static AnsiString FromU32(const std::u32string& text);

  AnsiString& operator+=(const AnsiString& other) {
    s_ += other.s_;
    return *this;
  }
  friend AnsiString operator+(const AnsiString& a, const AnsiString& b) { return AnsiString(a.s_ + b.s_); }
  friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(std::string(a ? a : "") + b.s_); }
  friend AnsiString operator+(const AnsiString& a, const char* b) { return AnsiString(a.s_ + (b ? b : "")); }
  friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.s_ == b.s_; }
  friend bool operator==(const AnsiString& a, const char* b) { return a.s_ == (b ? b : ""); }
  friend auto operator<=>(const AnsiString& a, const AnsiString& b) { return a.s_ <=> b.s_; }

private:
  std::string s_;
};

AnsiString IntToStr(int value);

// The class library's exception: Message holds the text; what() returns it too.
class Exception : public TObject, public std::exception {
public:
  explicit Exception(const AnsiString& message) : Message(message) {}
  const char* what() const noexcept override { return Message.c_str(); }
  AnsiString Message;
};

// A file that is missing or cannot be read.
class EFOpenError : public Exception {
public:
  using Exception::Exception;
};

// Picture content that cannot be decoded, or a picture too large to hold.
class EInvalidGraphic : public Exception {
public:
  using Exception::Exception;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, int X, int Y)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

template <>
struct std::hash<AnsiString> {
  std::size_t operator()(const AnsiString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
