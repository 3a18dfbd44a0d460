// A user's own files replace generated ones of the same name, in the Data folder and in the
// bitmaps that the picture libraries embed; a file of a name the set does not have is left out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data_files.h"

namespace fs = std::filesystem;
using namespace datatest;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/brisko_art_XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
};

void Copy(const std::string& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

TEST(DataReplacements, OwnFilesReplaceGeneratedOnesOfTheSameName) {
  TempDir out, art;
  // Own pictures: the digit 5 as the score digit 0, the tile "b" as the tile "a".
  Copy(DataPath("Data/Res/Wyncyf/5_b.xbi"), art.path / "Data/Res/Wyncyf/0_b.xbi");
  Copy(GenPath("kamdel/b_s.bmp"), art.path / "kamdel/a_s.bmp");
  Copy(DataPath("Data/Res/Wyncyf/5_b.xbi"), art.path / "Data/Res/Wyncyf/x_b.xbi");
  std::string cmd = std::string(BRISKO_TOOLS_DIR) + "/brisko_picgen --data " + (out.path / "Data").string() +
                    " --gen " + (out.path / "gen").string() + " --art " + art.path.string() + " --threads 2 > " +
                    (out.path / "log").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadBytes((out.path / "Data/Res/Wyncyf/0_b.xbi").string()), ReadBytes(DataPath("Data/Res/Wyncyf/5_b.xbi")));
  EXPECT_EQ(ReadBytes((out.path / "Data/Res/Wyncyf/1_b.xbi").string()), ReadBytes(DataPath("Data/Res/Wyncyf/1_b.xbi")));
  EXPECT_EQ(ReadBytes((out.path / "gen/kamdel/a_s.bmp").string()), ReadBytes(GenPath("kamdel/b_s.bmp")));
  EXPECT_FALSE(fs::exists(out.path / "Data/Res/Wyncyf/x_b.xbi"));
  std::ifstream log(out.path / "log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("x_b.xbi replaces no file"), std::string::npos) << text;
  // The list the library embeds from changes with the replaced bitmap, so it is embedded again.
  auto hashOf = [](const std::string& list, const std::string& name) {
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(name + "\t", 0) == 0) return line.substr(line.rfind('\t') + 1);
    return std::string("(none)");
  };
  const std::string mine = (out.path / "gen/kamdel/kamdel.list").string(), built = GenPath("kamdel/kamdel.list");
  EXPECT_NE(hashOf(mine, "a_s"), hashOf(built, "a_s"));
  EXPECT_EQ(hashOf(mine, "b_s"), hashOf(built, "b_s"));
  EXPECT_EQ(hashOf(mine, "a_s"), hashOf(built, "b_s"));
}
