// The user's own pictures and recordings, copied over the generated ones.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace gen {

// <art>/Data/... replaces the same file of the Data folder; <art>/kamdel/, <art>/pow/ and
// <art>/butt/<name>.bmp replace the bitmaps the picture libraries embed. Only files that the
// generated set has are replaced (anything else is reported and left out). `sounds` chooses
// the .snd files, otherwise everything but them. Returns the number of files replaced.
inline int ApplyReplacements(const std::string& art, const std::string& data, const std::string& genDir,
                             bool sounds) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (art.empty() || !fs::is_directory(art, ec)) return 0;
  int replaced = 0;
  for (auto& e : fs::recursive_directory_iterator(art, ec)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), art);
    bool isSound = rel.extension() == ".snd";
    if (isSound != sounds) continue;
    std::string top = rel.begin()->string();
    fs::path target;
    if (top == "Data") target = fs::path(data) / fs::relative(rel, "Data");
    else if (top == "kamdel" || top == "pow" || top == "butt") target = fs::path(genDir) / rel;
    if (target.empty() || !fs::is_regular_file(target, ec)) {
      std::fprintf(stderr, "warning: %s replaces no file of the data set; left out\n", e.path().c_str());
      continue;
    }
    fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
    ++replaced;
  }
  return replaced;
}

}  // namespace gen
