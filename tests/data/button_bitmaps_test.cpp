// The generated bitmaps of the button library: all 156 names, their sizes, the masks and the
// faces that go with them, and the score panel that the score digits stand on.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "data_files.h"

using namespace datatest;

namespace {

// Reads one entry per line, with the name before the first tab and the file's path after it;
// whatever follows a second tab is ignored. A repeated name keeps its last path, and a list that
// cannot be opened gives an empty map, which the count of 156 then catches.
std::map<std::string, std::string> ButtList() {
  std::map<std::string, std::string> files;
  std::ifstream in(GenPath("butt/butt.list"));
  for (std::string line; std::getline(in, line);) {
    auto tab = line.find('\t');
    auto tab2 = line.find('\t', tab + 1);
    // With no second tab, tab2 is npos and the length runs past the end, which substr cuts to the
    // rest of the line.
    files[line.substr(0, tab)] = line.substr(tab + 1, tab2 - tab - 1);
  }
  return files;
}

// Goes straight to the file by its name, without the list, so the tests below do not depend on the
// list's paths.
Picture Butt(const std::string& name) { return LoadBmp(GenPath("butt/" + name + ".bmp")); }

}  // namespace

TEST(ButtonBitmaps, AllNamesAtTheirSizes) {
  auto files = ButtList();
  // This count and the one at the end belong together. The list has 156 entries and the test asks
  // for 156 different names, each found in the list, so the list holds nothing else. The sum is 56
  // + 4 + 80 + 8 + 6 + 2 = 156.
  EXPECT_EQ(files.size(), 156u);
  std::set<std::string> names;
  // An ASSERT inside the lambda leaves only the lambda, so one bad name does not stop the check of
  // the others.
  auto expect = [&](const std::string& name, int w, int h) {
    names.insert(name);
    ASSERT_TRUE(files.count(name)) << name;
    auto b = ReadBytes(files[name]);
    // 54 bytes are the two bitmap headers, 14 + 40. The size is checked first so that byte 28, the
    // low byte of the bits per pixel, can be read.
    ASSERT_GE(b.size(), 54u) << name;
    EXPECT_EQ(b[28], 24) << name;
    Picture p = LoadBmp(files[name]);
    EXPECT_EQ(p.w, w) << name;
    EXPECT_EQ(p.h, h) << name;
  };
  for (const char* w : {"DALEJ", "INFO", "POMOC", "START", "STOP", "WSTECZ", "WYNIK"})
    for (const char* f : {"A", "C", "D", "NA"}) {
      expect(std::string(w) + "_" + f + "_B", 76, 76);
      expect(std::string(w) + "_" + f + "_S", 59, 59);
    }
  for (const char* m : {"KWADRAT", "OSMIOKAT"}) {
    expect(std::string(m) + "_B", 76, 76);
    expect(std::string(m) + "_S", 59, 59);
  }
  for (const char* w : {"D", "M", "S", "PI", "PII", "PIII", "PIV", "SSZZZCCDZZZ", "SZCDZ", "SZZZCZDZZ"})
    for (const char* st : {"_A", "_NA"})
      for (const char* c : {"_C", "_NC"}) {
        expect(std::string(w) + "_MAXI" + st + c, 155, 33);
        expect(std::string(w) + "_MINI" + st + c, 121, 26);
      }
  for (const char* w : {"AUTORZY", "OPIS"})
    for (const char* c : {"_C", "_NC"}) {
      expect(std::string(w) + "_MAXI_A" + c, 551, 549);
      expect(std::string(w) + "_MINI_A" + c, 430, 429);
    }
  for (const char* w : {"GLOSKI", "ILOSC", "POZIOM"}) {
    expect(std::string(w) + "_MAXI", 155, 33);
    expect(std::string(w) + "_MINI", 121, 26);
  }
  expect("AMATRYCA_MAXI", 551, 549);
  expect("AMATRYCA_MINI", 430, 429);
  EXPECT_EQ(names.size(), 156u);
}

TEST(ButtonBitmaps, FacesAreWhiteOutsideTheirMaskAndTheirStatesDiffer) {
  for (const char* size : {"_B", "_S"}) {
    for (const char* w : {"DALEJ", "INFO", "POMOC", "START", "STOP", "WSTECZ", "WYNIK"}) {
      std::string word = w;
      // STOP has a mask of its own, OSMIOKAT; the other six words share KWADRAT.
      Picture mask = Butt((word == "STOP" ? "OSMIOKAT" : "KWADRAT") + std::string(size));
      std::vector<Picture> faces;
      for (const char* f : {"A", "C", "D", "NA"}) {
        std::string name = word + "_" + f + size;
        faces.push_back(Butt(name));
        EXPECT_EQ(CheckMaskedPair(faces.back(), mask), "") << name;
      }
      // Compares each pair of the four states once, six comparisons for each word and size.
      for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b) EXPECT_NE(faces[a].px, faces[b].px) << word << size;
    }
  }
  for (const char* size : {"_MAXI", "_MINI"}) {
    // One mask serves both words in both of their states.
    Picture mask = Butt(std::string("AMATRYCA") + size);
    for (const char* w : {"AUTORZY", "OPIS"}) {
      Picture c = Butt(std::string(w) + size + "_A_C"), nc = Butt(std::string(w) + size + "_A_NC");
      EXPECT_EQ(CheckMaskedPair(c, mask), "") << w << size;
      EXPECT_EQ(CheckMaskedPair(nc, mask), "") << w << size;
      EXPECT_NE(c.px, nc.px);
    }
    for (const char* w : {"D", "M", "S", "PI", "PII", "PIII", "PIV", "SSZZZCCDZZZ", "SZCDZ", "SZZZCZDZZ"}) {
      std::string base = std::string(w) + size;
      // Equal pictures collapse into one entry of the set, so a size of 4 means that all four
      // states look different.
      std::set<std::vector<uint32_t>> looks;
      for (const char* st : {"_A_C", "_A_NC", "_NA_C", "_NA_NC"}) looks.insert(Butt(base + st).px);
      EXPECT_EQ(looks.size(), 4u) << base;
    }
  }
}

TEST(ButtonBitmaps, ScoreDigitsStandOnTheDisabledScoreButtonsPanel) {
  for (std::string s : kSets) {
    SCOPED_TRACE(s);
    Picture face = Butt(std::string("WYNIK_NA") + (s == "_b" ? "_B" : "_S"));
    const double sc = ScaleOf(s);
    // At full scale the button begins at (940, 400) and is 76 pixels wide, so its middle is 940 +
    // 38 = 978 across and 400 + 38 = 438 down. Subtracting left and top below turns screen
    // positions into positions on the face.
    const int left = int(940 * sc), top = int(400 * sc), cx = int(978 * sc), cy = int(438 * sc);
    for (int d = 0; d <= 9; ++d) {
      Picture digit = LoadBmp(DataPath("Data/Res/Wyncyf/" + std::to_string(d) + s + ".xbi"));
      // The digit's top left pixel stands for its background colour, which the face must match
      // exactly, or the digit's box would show on the button.
      const uint32_t back = digit.at(0, 0);
      // The two-digit score covers cx - w .. cx - 2s + w, cy - h/2 .. cy + h/2 on the button.
      int x0 = cx - digit.w - left, x1 = int(cx - 2 * sc) + digit.w - 1 - left;
      int y0 = int(cy - digit.h / 2) - top, y1 = y0 + digit.h - 1;
      // The columns are checked against the face's width before its pixels are read there.
      ASSERT_GE(x0, 0);
      ASSERT_LT(x1, face.w);
      // Samples the four corners of the score's area and the middle of the face, not the whole
      // area.
      for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1},
                          std::pair{face.w / 2, face.h / 2}})
        EXPECT_EQ(face.at(x, y), back) << "digit " << d << " at " << x << "," << y;
    }
  }
}
