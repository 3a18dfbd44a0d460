// The path mapping: separators, doubled slashes, names that differ in case, missing files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "fixtures.h"
#include "platform/vcl/graphics.h"
#include "platform/win/paths.h"

namespace {

namespace fs = std::filesystem;

// Runs the test inside a fresh folder holding Data/Res/Kar/Nor/Pow/gruszka_b.xji,
// Data/Intf/T_b.xji, Data/Żółw.bmp and the folder Data/Res/Snd.
class PathMapping : public ::testing::Test {
protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(dir_.path());
    fs::create_directories("Data/Res/Kar/Nor/Pow");
    fs::create_directories("Data/Res/Snd");
    fs::create_directories("Data/Intf");
    fixtures::Write("Data/Res/Kar/Nor/Pow/gruszka_b.xji", {1});
    fixtures::Write("Data/Intf/T_b.xji", {2});
    fixtures::Write("Data/\xC5\xBB\xC3\xB3\xC5\x82w.bmp", fixtures::Bmp(1, 1, 24, {{9, 8, 7}}));
  }
  void TearDown() override { fs::current_path(old_); }

  fixtures::TempDir dir_;
  fs::path old_;
};

TEST_F(PathMapping, SeparatorsAndCase) {
  const struct {
    const char* written;
    const char* mapped;
  } cases[] = {
      {"Data\\Res\\Kar\\Nor\\Pow//gruszka_b.xji", "Data/Res/Kar/Nor/Pow/gruszka_b.xji"},
      {"Data//Res//Kar//Nor//Pow//gruszka_b.xji", "Data/Res/Kar/Nor/Pow/gruszka_b.xji"},
      {"Data\\\\Res\\/Kar///Nor\\Pow\\gruszka_b.xji", "Data/Res/Kar/Nor/Pow/gruszka_b.xji"},
      {"Data//Res//Kar//Nor//", "Data/Res/Kar/Nor/"},
      {"data\\RES\\kar\\nor\\pow\\GRUSZKA_B.XJI", "Data/Res/Kar/Nor/Pow/gruszka_b.xji"},
      {"Data\\Intf\\t_b.xji", "Data/Intf/T_b.xji"},
      {"DATA\\\xC5\xBC\xC3\x93\xC5\x81W.BMP", "Data/\xC5\xBB\xC3\xB3\xC5\x82w.bmp"},  // ŻÓŁW / żółw
      {"./Data/Res/Snd", "./Data/Res/Snd"},
      // Missing: mapped as far as it exists, the rest as written.
      {"data\\Res\\Snd\\G1.snd", "Data/Res/Snd/G1.snd"},
      {"Data\\Nothing\\Here.xbi", "Data/Nothing/Here.xbi"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::MapPath(c.written), c.mapped) << c.written;
  // Absolute paths are mapped the same way.
  const std::string abs = dir_.path().string();
  EXPECT_EQ(platform::MapPath(abs + "\\DATA\\intf\\T_B.XJI"), abs + "/Data/Intf/T_b.xji");
}

TEST_F(PathMapping, FileExistsSeesMappedFilesOnly) {
  EXPECT_TRUE(FileExists("Data\\Res\\Kar\\Nor\\Pow//gruszka_b.xji"));
  EXPECT_TRUE(FileExists("DATA\\INTF\\T_B.XJI"));
  EXPECT_FALSE(FileExists("Data\\Res\\Snd\\g1.snd"));
  EXPECT_FALSE(FileExists("Data\\Res\\Snd"));  // a folder is no file
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("Data\\Intf\\T_b.xji\\more"));
}

TEST_F(PathMapping, LoadersOpenTheMappedNameAndReportTheWrittenOne) {
  const AnsiString written = "data\\\xC5\xBC\xC3\xB3\xC5\x82w.BMP";
  TBitmap b;
  b.LoadFromFile(written);
  EXPECT_EQ(b.Canvas()->Pixel(0, 0), RGB(9, 8, 7));
  EXPECT_EQ(written, "data\\\xC5\xBC\xC3\xB3\xC5\x82w.BMP");  // the caller's string is untouched
  try {
    b.LoadFromFile("Data\\Missing.xbi");
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message.Pos("Data\\Missing.xbi"), 0) << e.Message.c_str();
  }
  TJPEGImage j;
  EXPECT_THROW(j.LoadFromFile("Data\\Res\\Snd"), EFOpenError);  // a folder
}

}  // namespace
