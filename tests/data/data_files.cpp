/*
 * Lists the paths the generated Data folder must hold and turns its pictures into plain pixel
 * arrays that tests can compare. BMP and JPEG loading both end in FromBitmap, so later checks see
 * one pixel layout whatever the source format was. CheckMaskedPair works on two such arrays and
 * reports trouble as text, leaving it to the calling test to fail. Manifest entries stay relative
 * to the program's folder; DataPath adds that folder when a file is to be opened.
 */
#include "data_files.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace datatest {

std::vector<std::string> Manifest() {
  std::vector<std::string> m = {"Data/sph.xji"};
  // The loop variable has to be a std::string: adding a literal to the const char* held in kSets
  // would not compile.
  for (std::string s : kSets) {
    m.push_back("Data/kom" + s + ".xji");
    m.push_back("Data/pojazd" + s + "_obszar.xbi");
    for (int i = 0; i < 8; ++i) {
      m.push_back("Data/mpojazd" + s + "_" + std::to_string(i) + ".xbi");
      m.push_back("Data/pojazd" + s + "_" + std::to_string(i) + ".xbi");
    }
    for (const char* f : {"T", "ab", "wyn"}) m.push_back("Data/Intf/" + std::string(f) + s + ".xji");
    for (int v = 1; v <= 3; ++v) m.push_back("Data/Res/t" + std::to_string(v) + s + ".xji");
    for (const char* p : {"mysl", "sluch", "lewo", "prawo"}) {
      m.push_back("Data/Res/" + std::string(p) + s + ".xbi");
      m.push_back("Data/Res/m" + std::string(p) + s + ".xbi");
    }
    m.push_back("Data/Res/srodek" + s + ".xbi");
    for (int d = 0; d <= 9; ++d) m.push_back("Data/Res/Wyncyf/" + std::to_string(d) + s + ".xbi");
    for (const auto& w : WordStems()) {
      m.push_back("Data/Res/Kar/Nor/" + w + s + ".xji");
      m.push_back("Data/Res/Kar/Kon/" + w + s + ".xji");
    }
  }
  // Enlargements exist for the _b set alone and sounds have no size, so these names stay outside
  // the loop over the sets.
  for (const auto& w : WordStems()) {
    m.push_back("Data/Res/Kar/Nor/Pow/" + w + "_b.xji");
    m.push_back("Data/Res/Kar/Kon/Pow/" + w + "_b.xji");
    m.push_back("Data/Res/Snd/" + w + ".snd");
  }
  for (int i = 1; i <= 15; ++i) {
    m.push_back("Data/Res/Snd/g" + std::to_string(i) + ".snd");
    m.push_back("Data/Res/Snd/b" + std::to_string(i) + ".snd");
  }
  for (const char* t : {"zero", "jeden", "dwa", "trzy", "cztery", "piec", "szesc", "siedem", "osiem", "dziewiec",
                        "rowny", "plus", "minus", "niewiadoma", "mniejszy", "wiekszy", "ss", "zzz", "cc", "dzzz",
                        "s", "z", "c", "dz", "sz", "zz", "cz", "dzz", "a", "b", "d", "e", "f", "g", "h", "j", "k",
                        "l", "r", "u"})
    m.push_back("Data/Res/Snd/LC/" + std::string(t) + ".snd");
  for (const char* id : {"S3_4a", "S12", "S15", "S171", "S1721", "S1722", "S3_11", "S1_2", "S1_8", "S11", "S6",
                         "S1_6", "S2_1", "S1a", "S1b", "S2a", "S2b", "S10", "S9", "S3", "S4_4", "S4a", "S5"})
    m.push_back("Data/Res/Snd/Pol/" + std::string(id) + ".snd");
  m.push_back("Data/Res/Snd/Men/s.snd");
  return m;
}

std::string DataPath(const std::string& relative) { return std::string(BRISKO_BIN_DIR) + "/" + relative; }
std::string GenPath(const std::string& relative) { return std::string(BRISKO_GEN_DIR) + "/" + relative; }

std::vector<uint8_t> ReadBytes(const std::string& path) {
  // A file that cannot be opened gives an empty vector, just like an empty file, so callers check
  // the size before they index.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Picture FromBitmap(const TBitmap& b) {
  Picture p;
  p.w = b.Width();
  p.h = b.Height();
  p.px.resize(size_t(p.w) * p.h);
  for (int y = 0; y < p.h; ++y) {
    // Asking for each row keeps row padding and the row order in memory out of px, which is
    // packed. Bytes lie blue, green, red: 10 20 30 (hex) becomes 0x302010.
    const uint8_t* row = b.ScanLine(y);
    for (int x = 0; x < p.w; ++x)
      p.px[size_t(y) * p.w + x] = (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
  }
  return p;
}

Picture LoadBmp(const std::string& path) {
  TBitmap b;
  b.LoadFromFile(path.c_str());
  return FromBitmap(b);
}

Picture LoadJpeg(const std::string& path) {
  TJPEGImage j;
  j.LoadFromFile(path.c_str());
  return FromBitmap(j.Bitmap());
}

std::string CheckMaskedPair(const Picture& picture, const Picture& mask) {
  std::ostringstream err;
  // Picture::at does not check its bounds, so unequal sizes must end the check before the pixel
  // loop.
  if (picture.w != mask.w || picture.h != mask.h) {
    err << "picture " << picture.w << "x" << picture.h << " but mask " << mask.w << "x" << mask.h;
    return err.str();
  }
  int inside = 0, outside = 0, drawn = 0;
  for (int y = 0; y < mask.h; ++y)
    for (int x = 0; x < mask.w; ++x) {
      uint32_t m = mask.at(x, y), p = picture.at(x, y);
      // White in the mask marks the shape and black its surroundings; the picture must be white
      // wherever the mask is black.
      if (m == kWhite) {
        ++inside;
        drawn += p != kWhite;
      } else if (m == kBlack) {
        ++outside;
        if (p != kWhite) err << "picture not white outside the shape at " << x << "," << y << "; ";
      } else {
        err << "mask pixel neither black nor white at " << x << "," << y << "; ";
      }
      // Stops once the text passes 300 characters, so a wholly wrong picture does not yield a
      // message for thousands of pixels.
      if (err.tellp() > 300) return err.str();
    }
  if (inside == 0) err << "empty shape";
  // The picture fills its shape (a few white details inside are fine).
  if (drawn < inside * 9 / 10) err << "picture mostly white inside its shape";
  if (outside == 0) err << "the shape fills the whole picture";
  return err.str();
}

}  // namespace datatest
