// The generated Data folder: every file at its exact path, decoded by the layer's own loaders,
// keeping the colour conventions and the sizes that the screens and exercises rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>

#include "data_files.h"

namespace fs = std::filesystem;
using namespace datatest;

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the unsigned subtraction would wrap for a string shorter
  // than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A uniform picture would mean nothing was drawn.
int DistinctColours(const Picture& p, int limit = 64) {
  std::set<uint32_t> seen;
  for (uint32_t c : p.px) {
    seen.insert(c);
    // Callers only ask for 2 or 16 colours, so counting may stop at the limit; the result is then
    // the limit, not the true number.
    if (int(seen.size()) >= limit) break;
  }
  return int(seen.size());
}

}  // namespace

TEST(DataManifest, EveryFileIsThereAtItsExactPathAndNothingElse) {
  std::vector<std::string> expected = Manifest();
  // The sum is 1 splash, 2 × 115 files with a set suffix (43 plus 72 word cards), 36 × 3
  // enlargements and word sounds, 30 numbered sounds, 40 tile sounds, 23 instructions and 1 tune.
  // Adding a word stem therefore raises it by 7.
  ASSERT_EQ(expected.size(), 433u);
  std::set<std::string> want(expected.begin(), expected.end());
  // A path listed twice would vanish in the set and hide a wrong count above.
  ASSERT_EQ(want.size(), expected.size());
  std::set<std::string> have;
  // Paths are made relative with forward slashes to match the manifest's spelling. Comparing them
  // as strings also catches a difference in case on a file system that ignores it.
  for (auto& e : fs::recursive_directory_iterator(DataPath("Data")))
    if (e.is_regular_file()) have.insert(fs::relative(e.path(), BRISKO_BIN_DIR).generic_string());
  // Both directions are needed: the first loop finds files that were not generated, the second
  // finds leftovers that nobody listed.
  for (const auto& p : want) EXPECT_TRUE(have.count(p)) << "missing " << p;
  for (const auto& p : have) EXPECT_TRUE(want.count(p)) << "unexpected " << p;
  // No unsuffixed pictures: the modes between the two sizes must find none.
  for (const char* p : {"Data/kom.xji", "Data/Intf/wyn.xji", "Data/Intf/T.xji", "Data/pojazd_obszar.xbi",
                        "Data/pojazd_0.xbi", "Data/Res/t1.xji"})
    EXPECT_FALSE(fs::exists(DataPath(p))) << p;
}

TEST(DataManifest, BitmapsArePlain24BitFilesTheLayerDecodes) {
  for (const auto& p : Manifest()) {
    if (!EndsWith(p, ".xbi")) continue;
    SCOPED_TRACE(p);
    auto b = ReadBytes(DataPath(p));
    // The file header takes 14 bytes and the info header 40. This must be an ASSERT, because the
    // lines below index into those 54 bytes.
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    // BMP header fields are little-endian: bytes 24 and 0 read as 24. The raw header is checked as
    // well as the decoded picture, since a loader may also accept other depths.
    EXPECT_EQ(b[28] | (b[29] << 8), 24) << "bits per pixel";
    EXPECT_EQ(b[30] | (b[31] << 8) | (b[32] << 16) | (b[33] << 24), 0) << "compression";
    Picture pic;
    ASSERT_NO_THROW(pic = LoadBmp(DataPath(p)));
    EXPECT_GT(pic.w, 0);
    EXPECT_GT(pic.h, 0);
    EXPECT_GE(DistinctColours(pic), 2);
  }
}

TEST(DataManifest, JpegsAreBaselineFilesTheLayerDecodes) {
  for (const auto& p : Manifest()) {
    if (!EndsWith(p, ".xji")) continue;
    SCOPED_TRACE(p);
    auto b = ReadBytes(DataPath(p));
    ASSERT_GE(b.size(), 4u);
    EXPECT_TRUE(b[0] == 0xFF && b[1] == 0xD8) << "no JPEG start";
    bool baseline = false, progressive = false;
    // Walks the segments from just after the two start bytes. The bound keeps the marker and both
    // length bytes readable, and each round moves on by at least 2, so a damaged length cannot
    // hang the loop.
    for (size_t i = 2; i + 4 < b.size();) {
      if (b[i] != 0xFF) break;
      uint8_t marker = b[i + 1];
      // Marker C0 opens a baseline frame and C2 a progressive one; a file where neither is met
      // fails the baseline check below.
      if (marker == 0xC0) baseline = true;
      if (marker == 0xC2) progressive = true;
      if (marker == 0xDA) break;  // start of scan: the frame header came before
      // The big-endian length counts its own two bytes but not the marker, hence the extra 2. A
      // segment at 2 with length 16 leads to the next at 20.
      i += 2 + size_t((b[i + 2] << 8) | b[i + 3]);
    }
    EXPECT_TRUE(baseline);
    EXPECT_FALSE(progressive);
    Picture pic;
    ASSERT_NO_THROW(pic = LoadJpeg(DataPath(p)));
    EXPECT_GE(DistinctColours(pic), 16);
  }
}

TEST(DataManifest, MaskedPicturesAreWhiteOutsideTheirMasksShape) {
  for (std::string s : kSets) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* p : {"mysl", "sluch", "lewo", "prawo"})
      pairs.push_back({"Data/Res/" + std::string(p) + s + ".xbi", "Data/Res/m" + std::string(p) + s + ".xbi"});
    for (int i = 0; i < 8; ++i)
      pairs.push_back({"Data/pojazd" + s + "_" + std::to_string(i) + ".xbi",
                       "Data/mpojazd" + s + "_" + std::to_string(i) + ".xbi"});
    for (auto& [picture, mask] : pairs) {
      SCOPED_TRACE(picture);
      // An empty string means the pair passed; otherwise the comparison prints the reasons that
      // CheckMaskedPair collected.
      EXPECT_EQ(CheckMaskedPair(LoadBmp(DataPath(picture)), LoadBmp(DataPath(mask))), "");
    }
  }
}

TEST(DataManifest, VehicleFramesShareOneSizeAndTheAreaMapCoversThem) {
  for (std::string s : kSets) {
    SCOPED_TRACE(s);
    Picture area = LoadBmp(DataPath("Data/pojazd" + s + "_obszar.xbi"));
    std::vector<Picture> frames;
    for (int i = 0; i < 8; ++i) {
      Picture pic = LoadBmp(DataPath("Data/pojazd" + s + "_" + std::to_string(i) + ".xbi"));
      Picture mask = LoadBmp(DataPath("Data/mpojazd" + s + "_" + std::to_string(i) + ".xbi"));
      EXPECT_EQ(pic.w, area.w);
      EXPECT_EQ(pic.h, area.h);
      EXPECT_EQ(mask.w, area.w);
      EXPECT_EQ(mask.h, area.h);
      // The size checks above do not stop the test, so this guards the unchecked pixel access
      // below. A skipped frame is also missing from the neighbour comparison.
      if (mask.w != area.w || mask.h != area.h) continue;
      // Wherever a frame's shape is, the area map must not be white. The map may be larger than a
      // shape, but it has to cover the shapes of all eight frames.
      for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x)
          if (mask.at(x, y) == kWhite) {
            ASSERT_NE(area.at(x, y), kWhite) << "frame " << i << " at " << x << "," << y;
          }
      frames.push_back(mask);
    }
    // The eight frames are one figure turned: each differs from its neighbours.
    for (size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_NE(frames[i].px, frames[i + 1].px) << i;
    // Small enough for the board: the exercises keep 1.1 vehicle widths between objects.
    EXPECT_LE(area.w, Scaled(64, s));
    // For the small set the limit is int(64 × 0.78125) = 50 pixels.
    EXPECT_LE(area.h, Scaled(64, s));
  }
}

TEST(DataManifest, ScreenPicturesLeaveRoomForWhatIsLaidOverThem) {
  for (std::string s : kSets) {
    SCOPED_TRACE(s);
    // The small screen is the large one times the layout scale: 1024 × 0.78125 = 800 and 768 ×
    // 0.78125 = 600.
    const int W = s == "_b" ? 1024 : 800, H = s == "_b" ? 768 : 600;
    for (std::string f : {"Data/Intf/T" + s, "Data/Intf/ab" + s, "Data/Res/t1" + s, "Data/Res/t2" + s, "Data/Res/t3" + s}) {
      Picture p = LoadJpeg(DataPath(f + ".xji"));
      EXPECT_EQ(p.w, W) << f;
      EXPECT_EQ(p.h, H) << f;
    }
    const int button = s == "_b" ? 76 : 59;
    Picture kom = LoadJpeg(DataPath("Data/kom" + s + ".xji"));
    // The panel must hold a button whose corner is at (310, 153) before scaling. In the small set
    // that is 242 + 59 = 301 wide and 119 + 59 = 178 high; for the width, the fixed 480 below is
    // the stricter bound in both sets.
    EXPECT_GE(kom.w, Scaled(310, s) + button);
    EXPECT_GE(kom.h, Scaled(153, s) + button);
    EXPECT_GE(kom.w, 480) << "the message font is not scaled";
    Picture wyn = LoadJpeg(DataPath("Data/Intf/wyn" + s + ".xji"));
    EXPECT_GE(wyn.w, Scaled(500, s) + button);
    EXPECT_GE(wyn.h, Scaled(338, s) + button);
    // The three boards differ clearly: their mean colours lie apart.
    std::vector<std::array<double, 3>> means;
    for (int v = 1; v <= 3; ++v) {
      Picture p = LoadJpeg(DataPath("Data/Res/t" + std::to_string(v) + s + ".xji"));
      std::array<double, 3> m{};
      // Sums each channel over the whole picture; doubles hold these totals exactly for pictures
      // of this size.
      for (uint32_t c : p.px) m[0] += c >> 16, m[1] += (c >> 8) & 255, m[2] += c & 255;
      for (double& x : m) x /= double(p.px.size());
      means.push_back(m);
    }
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b) {
        double d = 0;
        // The distance is the sum of the channel differences: means (100, 120, 90) and (130, 140,
        // 110) give 30 + 20 + 20 = 70 and pass.
        for (int k = 0; k < 3; ++k) d += std::abs(means[a][k] - means[b][k]);
        EXPECT_GT(d, 60) << "boards " << a + 1 << " and " << b + 1;
      }
  }
  Picture splash = LoadJpeg(DataPath("Data/sph.xji"));
  // The splash has no set suffix, so the one file must fit the smaller of the two screens.
  EXPECT_LE(splash.w, 800);
  EXPECT_LE(splash.h, 600);
}

TEST(DataManifest, CardsContoursAndEnlargementsFitTheBoard) {
  for (const auto& w : WordStems()) {
    SCOPED_TRACE(w);
    for (std::string s : kSets) {
      Picture nor = LoadJpeg(DataPath("Data/Res/Kar/Nor/" + w + s + ".xji"));
      Picture kon = LoadJpeg(DataPath("Data/Res/Kar/Kon/" + w + s + ".xji"));
      EXPECT_EQ(nor.w, kon.w);
      EXPECT_EQ(nor.h, kon.h);
      // A card glided beside the left pair column stays on screen with its frame.
      EXPECT_LE(nor.w + Scaled(10, s) + Scaled(10, s), Scaled(150, s));
      // Five cards and their gaps fit the row completion layout.
      EXPECT_LE(5 * nor.w + Scaled(40, s), Scaled(600, s));
      EXPECT_LE(5 * nor.h + Scaled(40, s), Scaled(550, s));
      // The contour is a line drawing: mostly white, dark lines, no colour.
      int dark = 0, coloured = 0;
      for (uint32_t c : kon.px) {
        int r = c >> 16, g = (c >> 8) & 255, b = c & 255;
        // The spread between the strongest and weakest channel measures colour: grey has 0, while
        // (230, 150, 150) has 80 and counts. The margin of 60 tolerates slight tints from JPEG
        // compression.
        if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++coloured;
        if (r + g + b < 200) ++dark;
      }
      EXPECT_EQ(coloured, 0);
      // More than one pixel in fifty must be dark, over 200 of a 100 × 100 card, so a blank
      // contour fails.
      EXPECT_GT(dark, int(kon.px.size() / 50));
      // The picture card is in colour (the colour pictograms did render as colour).
      int vivid = 0;
      for (uint32_t c : nor.px) {
        int r = c >> 16, g = (c >> 8) & 255, b = c & 255;
        // Adds 1 for a pixel whose channels lie more than 40 apart; greys and near-greys add
        // nothing.
        vivid += std::max({r, g, b}) - std::min({r, g, b}) > 40;
      }
      EXPECT_GT(vivid, int(nor.px.size() / 50));
    }
    for (const char* kind : {"Nor", "Kon"}) {
      Picture big = LoadJpeg(DataPath("Data/Res/Kar/" + std::string(kind) + "/Pow/" + w + "_b.xji"));
      EXPECT_LE(big.w, 800);
      EXPECT_LE(big.h, 600);
      // The row limit above keeps a large card to 112 pixels across (5 × 112 + 40 = 600), so an
      // enlargement wider than 200 cannot be a card saved under the wrong name.
      EXPECT_GT(big.w, 200);
    }
  }
}

TEST(DataManifest, TaskSymbolsRoadAndScoreDigitsFitTheirPlaces) {
  for (std::string s : kSets) {
    SCOPED_TRACE(s);
    // This one card stands for the card size in the checks below; the other words are not measured
    // here.
    Picture card = LoadJpeg(DataPath("Data/Res/Kar/Nor/gruszka" + s + ".xji"));
    for (const char* sym : {"mysl", "sluch"}) {
      Picture p = LoadBmp(DataPath("Data/Res/" + std::string(sym) + s + ".xbi"));
      // The model card lies inside the symbol at (15, 15); the symbol ends before the roads.
      EXPECT_GE(p.w, card.w + Scaled(30, s)) << sym;
      EXPECT_GE(p.h, card.h + Scaled(30, s)) << sym;
      // Together with the lower bound this leaves the card at most 130 - 30 = 100 pixels in the
      // large set and 101 - 23 = 78 in the small one.
      EXPECT_LE(p.w, Scaled(130, s)) << sym;
    }
    Picture left = LoadBmp(DataPath("Data/Res/lewo" + s + ".xbi"));
    Picture mid = LoadBmp(DataPath("Data/Res/srodek" + s + ".xbi"));
    Picture right = LoadBmp(DataPath("Data/Res/prawo" + s + ".xbi"));
    EXPECT_EQ(left.h, mid.h);
    EXPECT_EQ(right.h, mid.h);
    EXPECT_GE(mid.h, card.h + Scaled(15, s)) << "objects stand at the road's top + 15";
    EXPECT_GE(mid.w, card.w) << "one object stands on each middle piece";
    // Two score digits fit the score button, the tens covering 2 columns of the units.
    const double sc = ScaleOf(s);
    const int button = s == "_b" ? 76 : 59;
    for (int d = 0; d <= 9; ++d) {
      Picture p = LoadBmp(DataPath("Data/Res/Wyncyf/" + std::to_string(d) + s + ".xbi"));
      // In the large set 2w - 2 may reach 68, so a digit is at most 35 wide; in the small set the
      // overlap truncates to 1 and 2w - 1 may reach 51, which gives 26.
      EXPECT_LE(2 * p.w - int(2 * sc), button - 8);
      EXPECT_LE(p.h, button - 8);
    }
  }
}
