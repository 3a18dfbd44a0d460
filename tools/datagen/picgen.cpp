// Writes every picture of the data set:
//   <data>/...              the pictures of the Data folder (.xbi BMP, .xji JPEG), both sets
//   <gen>/kamdel/*.bmp      tile and frame pictures, with kamdel.list (name, file)
//   <gen>/pow/*.bmp         enlarged tile pictures, with pow.list
//   <gen>/butt/*.bmp        the button bitmaps, with butt.list
//   files of the optional folder ART replace the generated ones (replacements.h)
// Usage: brisko_picgen --data DIR --gen DIR [--art DIR] [--stamp FILE] [--threads N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "art.h"
#include "art_buttons.h"
#include "replacements.h"

using namespace gen;

namespace {

struct Job {
  std::string path;
  std::function<void(const std::string&)> run;
};

// The size reference is bound to the constants kBig and kSmall, which live for the whole program.
struct Set {
  const char* suffix;  // "_b" or "_s"
  const Sizes& size;
  // For the small set this is 800 / 1024 = 0.78125, which also turns 768 into 600.
  double scale;        // of the 1024×768 layout
};

// The list of a library's pictures: name, file and a hash of its bytes, so that the list
// (and what embeds the pictures) changes whenever a picture does.
void WriteList(const std::string& path, const std::vector<std::pair<std::string, std::string>>& items) {
  // Runs after the pictures are on disk, because the hash is taken from the files and not from the
  // images in memory.
  std::string text;
  for (auto& [name, file] : items) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    uint64_t h = 1469598103934665603ull;
    // Reading through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // upper half of h. The product wraps modulo 2^64, and since each step builds on the last, the
    // order of the bytes counts too.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    text += name + "\t" + file + "\t" + hex + "\n";
  }
  // WriteFile leaves an identical list untouched, so its time stamp moves only when a name, path
  // or hash changed.
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

// Queues all the drawing as jobs first, then runs them, applies the replacements and writes the
// lists. A failed job is rethrown by RunParallel and not caught here, so the lists and the stamp
// are then not written.
int main(int argc, char** argv) {
  std::string data, genDir, stamp, art;
  unsigned threads = 0;
  // Options are read as name and value pairs. An unknown name is skipped together with its value,
  // and a last name without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--data")) data = argv[i + 1];
    else if (!std::strcmp(argv[i], "--gen")) genDir = argv[i + 1];
    else if (!std::strcmp(argv[i], "--stamp")) stamp = argv[i + 1];
    else if (!std::strcmp(argv[i], "--art")) art = argv[i + 1];
    else if (!std::strcmp(argv[i], "--threads")) threads = unsigned(std::atoi(argv[i + 1]));
  }
  if (data.empty() || genDir.empty()) {
    std::fprintf(stderr, "usage: %s --data DIR --gen DIR [--art DIR] [--stamp FILE] [--threads N]\n", argv[0]);
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  // Has to come before RunParallel, since the jobs draw text on several threads.
  InitFonts();

  const Set sets[] = {{"_b", kBig, 1.0}, {"_s", kSmall, 0.78125}};
  std::vector<std::function<void()>> jobs;
  // Nothing is drawn here. The job keeps its own copies of the path and the drawing function,
  // because it runs long after these parameters are gone.
  auto bmp = [&](std::string path, std::function<Image()> f) {
    jobs.push_back([path, f] { WriteBmp(path, f()); });
  };
  auto jpg = [&](std::string path, std::function<Image()> f) {
    jobs.push_back([path, f] { WriteJpeg(path, f()); });
  };
  // Picture and mask come from one call of f and are written by one job, so they always belong to
  // the same drawing.
  auto keyedPair = [&](std::string picture, std::string mask, std::function<Keyed()> f) {
    jobs.push_back([picture, mask, f] {
      Keyed k = f();
      WriteBmp(picture, k.picture);
      WriteBmp(mask, k.mask);
    });
  };

  const std::string D = data + "/";
  // Jobs made in this loop capture z and k by value, which copies the whole Sizes, so they do not
  // depend on loop variables that are gone when they run. Each set adds 95 jobs, 72 of them word
  // cards.
  for (const Set& set : sets) {
    const std::string S = set.suffix;
    const Sizes& z = set.size;
    const double k = set.scale;
    // Vehicle: eight directions with masks, and one area map covering them all.
    jobs.push_back([D, S, z] {
      // Collects the union of the eight masks: a pixel turns dark once any direction covers it and
      // stays white if none does. The shared image is why all directions are one job of 17 files
      // and not eight jobs. The masks must be at least as large as area, because at() does not
      // check bounds.
      Image area(z.vehicle.w, z.vehicle.h, kWhite);
      for (int i = 0; i < 8; ++i) {
        Keyed v = Vehicle(i, z.vehicle);
        WriteBmp(D + "pojazd" + S + "_" + std::to_string(i) + ".xbi", v.picture);
        WriteBmp(D + "mpojazd" + S + "_" + std::to_string(i) + ".xbi", v.mask);
        for (int y = 0; y < area.h; ++y)
          for (int x = 0; x < area.w; ++x)
            if (v.mask.at(x, y).r == 255) area.set(x, y, Rgb{40, 40, 40});
      }
      WriteBmp(D + "pojazd" + S + "_obszar.xbi", area);
    });
    jpg(D + "kom" + S + ".xji", [z, k] { return MessageScreen(z.message, k); });
    jpg(D + "Intf/T" + S + ".xji", [z, k] { return MenuScreen(z.screen, k); });
    jpg(D + "Intf/ab" + S + ".xji", [z, k] { return HelpScreen(z.screen, k); });
    jpg(D + "Intf/wyn" + S + ".xji", [z, k] { return ResultsScreen(z.results, k); });
    for (int v = 1; v <= 3; ++v)
      jpg(D + "Res/t" + std::to_string(v) + S + ".xji", [z, k, v] { return Board(v, z.screen, k); });
    keyedPair(D + "Res/mysl" + S + ".xbi", D + "Res/mmysl" + S + ".xbi",
              [z, k] { return TaskSymbol(false, z.symbol, k); });
    keyedPair(D + "Res/sluch" + S + ".xbi", D + "Res/msluch" + S + ".xbi",
              [z, k] { return TaskSymbol(true, z.symbol, k); });
    keyedPair(D + "Res/lewo" + S + ".xbi", D + "Res/mlewo" + S + ".xbi",
              [z, k] { return RoadEnd(false, z.roadEnd, k); });
    keyedPair(D + "Res/prawo" + S + ".xbi", D + "Res/mprawo" + S + ".xbi",
              [z, k] { return RoadEnd(true, z.roadEnd, k); });
    bmp(D + "Res/srodek" + S + ".xbi", [z, k] { return RoadMiddle(z.roadMiddle, k); });
    for (int d = 0; d <= 9; ++d)
      bmp(D + "Res/Wyncyf/" + std::to_string(d) + S + ".xbi", [z, d] { return ScoreDigit(d, z.digit); });
    for (const Word& w : kWords) {
      jpg(D + "Res/Kar/Nor/" + w.stem + S + ".xji", [w, z] { return WordCard(w, z.card.w, false); });
      jpg(D + "Res/Kar/Kon/" + w.stem + S + ".xji", [w, z] { return WordCard(w, z.card.w, true); });
    }
  }
  // Outside the loop over the sets: enlarged cards exist once, with the _b suffix, and both size
  // tables give them 400 × 400.
  for (const Word& w : kWords) {
    jpg(D + "Res/Kar/Nor/Pow/" + w.stem + "_b.xji", [w] { return WordCard(w, kBig.enlargedCard.w, false); });
    jpg(D + "Res/Kar/Kon/Pow/" + w.stem + "_b.xji", [w] { return WordCard(w, kBig.enlargedCard.w, true); });
  }
  jpg(D + "sph.xji", [] { return SplashScreen(kBig.splash); });

  // The picture libraries.
  std::vector<std::pair<std::string, std::string>> kamdel, pow, butt;
  // The lists are filled here, on the main thread and in table order, so their order does not
  // depend on which job finishes first.
  for (const Set& set : sets) {
    for (const Tile& t : kTiles) {
      std::string name = std::string(t.name) + set.suffix;
      std::string kf = genDir + "/kamdel/" + name + ".bmp", pf = genDir + "/pow/" + name + ".bmp";
      kamdel.push_back({name, kf});
      pow.push_back({name, pf});
      int ts = set.size.tile.w, ps = set.size.enlargedTile.w;
      bmp(kf, [t, ts] { return TilePicture(t, ts); });
      bmp(pf, [t, ps] { return TilePicture(t, ps); });
    }
    for (const char* f : kFrameNames) {
      std::string name = std::string(f) + set.suffix;
      std::string kf = genDir + "/kamdel/" + name + ".bmp";
      kamdel.push_back({name, kf});
      int fs = set.size.frame.w, ring = set.size.frameRing;
      std::string fn = f;
      bmp(kf, [fn, fs, ring] { return FramePicture(fn, fs, ring); });
    }
  }
  // Button names are used as they come, with no set suffix added, so each must be unique by
  // itself.
  for (ButtonBitmap& b : ButtonBitmaps()) {
    std::string file = genDir + "/butt/" + b.name + ".bmp";
    butt.push_back({b.name, file});
    bmp(file, b.draw);
  }

  // Returns once the jobs are done; the steps below need the finished files.
  RunParallel(jobs, threads);
  // Goes between drawing and listing: earlier, the jobs would overwrite the replacements; later,
  // the lists would hold hashes of the generated pictures instead of the replaced ones.
  int replaced = ApplyReplacements(art, data, genDir, false);
  WriteList(genDir + "/kamdel/kamdel.list", kamdel);
  WriteList(genDir + "/pow/pow.list", pow);
  WriteList(genDir + "/butt/butt.list", butt);
  // Written after everything else, so a run that stopped on an exception does not renew the stamp.
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << jobs.size() << " pictures\n";
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  std::printf("brisko_picgen: %zu jobs in %lld ms, %d pictures replaced by your own\n", jobs.size(),
              static_cast<long long>(ms), replaced);
  return 0;
}
