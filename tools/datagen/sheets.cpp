// Contact sheets of the data set: every picture set laid out on one PNG per set and size, each
// picture over a dark cell (so that light corners show) with its name beneath.
//   brisko_sheets --data DIR --gen DIR --out DIR
// writes OUT/cards_b.png, contours_b.png, enlarged_cards.png, tiles_b.png, enlarged_tiles_b.png,
// boards_b.png, screens.png, buttons_b.png, symbols_b.png, ... (the _s ones for the small set).
//   brisko_sheets --data DIR --check DIR [--seed N] STEM...
// writes CHECK/cards.png and CHECK/contours.png with only the named word pictures, the written
// word cut off, each sheet numbered in a shuffled order of its own (another seed, other orders),
// and CHECK/key.txt (sheet, number, word), or KEYS/key.txt with --keys.
//   brisko_sheets --data DIR --pairs DIR [--keys DIR] [--seed N]
// writes PAIRS/board_1.png, board_2.png, board_3.png: the boards of the associated pictures at
// levels II, III and IV as the child meets them, the written words cut off, the left column
// numbered 1 to 5 and the right column (shuffled, no card beside its partner) lettered A to E;
// and KEYS/pairs_key.txt (board, level, left number and word, right letter and word, and the
// pairs). KEYS is PAIRS unless given.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "exercises/_cpara.h"
#include "names.h"

using namespace gen;
namespace fs = std::filesystem;

namespace {

// Reads the whole file into memory and throws when it cannot be opened. An empty file gives an
// empty vector, which Load hands on to DecodeBmp, where the length test rejects it.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// libjpeg's standard error_exit ends the whole process. This handler turns a fatal decoding error
// into an exception instead, so that one bad picture can be reported by the caller. It adds no
// fields, so &err serves directly as the jpeg_error_mgr that the library expects.
struct JpegError : jpeg_error_mgr {
  static void Exit(j_common_ptr c) {
    char msg[JMSG_LENGTH_MAX];
    (*c->err->format_message)(c, msg);
    throw std::runtime_error(msg);
  }
};

Image DecodeJpeg(const std::vector<uint8_t>& b) {
  jpeg_decompress_struct d;
  JpegError err;
  // jpeg_std_error fills in all the handlers, error_exit among them, so our own has to be set
  // after it. Both come before jpeg_create_decompress, which can already report errors.
  d.err = jpeg_std_error(&err);
  err.error_exit = &JpegError::Exit;
  jpeg_create_decompress(&d);
  try {
    jpeg_mem_src(&d, b.data(), static_cast<unsigned long>(b.size()));
    jpeg_read_header(&d, TRUE);
    // Reading the header sets the default output colours, so the choice belongs between
    // jpeg_read_header and jpeg_start_decompress. RGB fixes three bytes per pixel, which the row
    // offsets below count on.
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    Image img(int(d.output_width), int(d.output_height));
    while (d.output_scanline < d.output_height) {
      // jpeg_read_scanlines moves output_scanline on, so the row's address is worked out anew each
      // time round. In a picture 100 pixels wide, scanline 2 starts at byte 2 * 100 * 3 = 600.
      JSAMPROW row = &img.px[size_t(d.output_scanline) * img.w * 3];
      jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return img;
  } catch (...) {
    // The decompressor's memory belongs to the library and has no destructor here, so the failing
    // path must release it as well before the exception goes on to the caller.
    jpeg_destroy_decompress(&d);
    throw;
  }
}

// Uncompressed 24-bit BMP, bottom-up or top-down (the format of every bitmap of the set).
Image DecodeBmp(const std::vector<uint8_t>& b) {
  // BMP numbers are little-endian: the bytes 36 00 (hex) give 54. Reading through at() makes an
  // offset past the end throw.
  auto u16 = [&](size_t at) { return uint32_t(b.at(at) | (b.at(at + 1) << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  // 54 bytes are the 14-byte file header plus the 40-byte info header, so the fields read below
  // all lie inside the data once this test has passed.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a BMP file");
  const uint32_t offset = u32(10);
  // The height is signed: a positive one means that the bottom row is stored first, a negative one
  // that the top row is.
  const int w = int32_t(u32(18)), hs = int32_t(u32(22));
  if (u16(28) != 24 || u32(30) != 0 || w <= 0 || hs == 0 || w > 10000 || std::abs(hs) > 10000)
    throw std::runtime_error("not an uncompressed 24-bit BMP");
  const int h = std::abs(hs);
  // Each stored row is padded to a multiple of four bytes. A width of 5 gives 15 bytes, and (15 +
  // 3) & ~3 = 16; a width of 4 gives 12 and stays 12.
  const size_t rowBytes = (size_t(w) * 3 + 3) & ~size_t(3);
  // Has to stay ahead of the pixel loop, which indexes without bounds checks. The padding of the
  // last row must be present too.
  if (offset + rowBytes * h > b.size()) throw std::runtime_error("BMP file is cut short");
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    // With h = 3 and a positive height, y = 0 reads stored row 2, so the Image comes out top row
    // first either way.
    const uint8_t* row = &b[offset + rowBytes * size_t(hs > 0 ? h - 1 - y : y)];
    // The file stores blue, green, red; the indexes 2, 1, 0 put them in Rgb order.
    for (int x = 0; x < w; ++x) img.set(x, y, Rgb{row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
  }
  return img;
}

// The format is told from the content, not from the file name: FF D8 opens a JPEG. Anything else
// goes to DecodeBmp, which throws if it is no BMP either.
Image Load(const std::string& path) {
  auto b = ReadAll(path);
  if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xD8) return DecodeJpeg(b);
  return DecodeBmp(b);
}

// Copies the picture into a new cairo surface, which the caller owns and must release with
// cairo_surface_destroy.
cairo_surface_t* ToSurface(const Image& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.w, img.h);
  unsigned char* d = cairo_image_surface_get_data(s);
  // Cairo chooses the row length itself, so rows are stepped by its stride and not by w * 4.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      Rgb v = img.at(x, y);
      // An RGB24 pixel is a 32-bit number in the machine's own byte order with red above green
      // above blue. Copying the whole number keeps that right on any machine; the top byte is
      // unused by the format.
      uint32_t px = 0xFF000000u | (uint32_t(v.r) << 16) | (uint32_t(v.g) << 8) | v.b;
      std::memcpy(d + size_t(y) * stride + size_t(x) * 4, &px, 4);
    }
  // The pixels were written behind cairo's back, so it must be told before it draws from the
  // surface.
  cairo_surface_mark_dirty(s);
  return s;
}

// The label is the text drawn beneath the picture and also Folder's sort key; the path is what
// gets loaded. They are separate because a label may carry a folder prefix or be a library name.
struct Item {
  std::string label, path;
};

// Lays the items out in a grid of cells `cell` pixels wide; pictures keep their size up to the
// cell (never enlarged more than twice), so that both sets show at their real proportions.
void WriteSheet(const std::string& out, const std::string& title, const std::vector<Item>& items, int cell,
                bool labels = true) {
  // An empty set writes nothing, so a sheet left from an earlier run stays as it was.
  if (items.empty()) return;
  // All pictures are decoded before anything is drawn, because the sheet's height depends on the
  // tallest one after scaling.
  std::vector<Image> pics;
  int tallest = 0;
  for (const Item& it : items) {
    try {
      pics.push_back(Load(it.path));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "brisko_sheets: %s: %s\n", it.path.c_str(), e.what());
      // A magenta square stands in for a picture that fails to load. This keeps pics[i] matched to
      // items[i] and lets the rest of the sheet be finished; the printed count includes it.
      pics.emplace_back(8, 8, Rgb{255, 0, 255});
    }
  }
  // For a cell of 200, a 50x80 picture gets min(2, 4, 2.5) = 2 and shows at 100x160, while a
  // 400x300 one gets 0.5 and shows at 200x150.
  auto scaleOf = [&](const Image& p) { return std::min({2.0, double(cell) / p.w, double(cell) / p.h}); };
  for (const Image& p : pics) tallest = std::max(tallest, int(std::ceil(p.h * scaleOf(p))));
  const int gap = 12, label = labels ? 22 : 0, head = 44;
  // A cell of 100 gives 1600 / 112 = 14 columns, or fewer if there are fewer items. The outer max
  // keeps one column for a cell too wide for the 1600 pixels.
  const int cols = std::max(1, std::min<int>(int(items.size()), 1600 / (cell + gap)));
  // Rounds up: 30 items in 14 columns give (30 + 13) / 14 = 3 rows.
  const int rows = int((items.size() + cols - 1) / cols);
  const int W = gap + cols * (cell + gap), H = head + rows * (tallest + label + gap) + gap;
  Surface sheet(W, H);
  cairo_t* cr = sheet.cr();
  SetSource(cr, Hex(0xE8E8E8));
  cairo_paint(cr);
  Text(cr, title, W / 2.0, head / 2.0, W - 20, 26, Hex(0x202020));
  for (size_t i = 0; i < items.size(); ++i) {
    const Image& p = pics[i];
    const double k = scaleOf(p);
    const int cx = gap + int(i % cols) * (cell + gap), cy = head + int(i / cols) * (tallest + label + gap);
    // A dark cell: any light pixel around a picture's shape stands out against it.
    cairo_rectangle(cr, cx, cy, cell, tallest);
    SetSource(cr, Hex(0x1F2A5C));
    cairo_fill(cr);
    const double pw = p.w * k, ph = p.h * k;
    cairo_surface_t* ps = ToSurface(p);
    cairo_save(cr);
    // Centres the picture in its cell. The shift comes before the scaling so that it is counted in
    // sheet pixels, not in picture pixels.
    cairo_translate(cr, cx + (cell - pw) / 2, cy + (tallest - ph) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, ps, 0, 0);
    // Enlarged pictures keep hard pixel edges, reduced ones are smoothed. The filter belongs to
    // the current source, so it must be set after cairo_set_source_surface.
    cairo_pattern_set_filter(cairo_get_source(cr), k >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(ps);
    if (labels) TextSized(cr, items[i].label, cx + cell / 2.0, cy + tallest + label / 2.0, 13, cell - 4, Hex(0x202020), kBook);
  }
  fs::create_directories(fs::path(out).parent_path());
  if (cairo_surface_write_to_png(sheet.surface(), out.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + out);
  std::printf("%s (%zu pictures)\n", out.c_str(), items.size());
}

// The length test comes first, as the unsigned subtraction would wrap for a name shorter than the
// ending.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The files of one folder whose name ends in `suffix`, sorted by name.
std::vector<Item> Folder(const std::string& dir, const std::string& suffix) {
  std::vector<Item> out;
  // With the error code, a folder that cannot be opened counts as empty instead of throwing, and
  // WriteSheet then skips its sheet.
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (e.is_regular_file() && EndsWith(name, suffix)) out.push_back({name, e.path().string()});
  }
  // Directory order is unspecified; sorting keeps the sheets alike from run to run.
  std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.label < b.label; });
  return out;
}

// The pictures named in a library list ("NAME<TAB>file<TAB>hash" lines) that `keep` accepts.
template <typename Keep>
std::vector<Item> Library(const std::string& list, Keep keep) {
  std::vector<Item> out;
  // A list that cannot be opened yields no lines and so an empty set.
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);) {
    size_t a = line.find('\t'), b = line.find('\t', a + 1);
    if (a == std::string::npos) continue;
    // For "A_b<TAB>f.bmp<TAB>12", a = 3 and b = 9, so the file is the 5 characters from position
    // 4. Without a second tab it runs to the end of the line. The file name is used as it stands,
    // not joined to the list's folder.
    std::string name = line.substr(0, a), file = line.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    if (keep(name)) out.push_back({name, file});
  }
  return out;
}

void AllSheets(const std::string& data, const std::string& genDir, const std::string& out) {
  const std::string R = data + "/Res/";
  WriteSheet(out + "/enlarged_cards.png", "Enlarged cards (Kar/Nor/Pow)", Folder(R + "Kar/Nor/Pow", "_b.xji"), 200);
  WriteSheet(out + "/enlarged_contours.png", "Enlarged contours (Kar/Kon/Pow)", Folder(R + "Kar/Kon/Pow", "_b.xji"), 200);
  WriteSheet(out + "/screens.png", "Splash", {{"sph.xji", data + "/sph.xji"}}, 600);
  // Sets gathered by Folder or Library shrink or vanish with their files, whereas those spelled
  // out by name below show a magenta cell for a missing file.
  for (std::string s : {"_b", "_s"}) {
    const bool big = s == "_b";
    WriteSheet(out + "/cards" + s + ".png", "Cards (Kar/Nor) " + s, Folder(R + "Kar/Nor", s + ".xji"), 100);
    WriteSheet(out + "/contours" + s + ".png", "Contours (Kar/Kon) " + s, Folder(R + "Kar/Kon", s + ".xji"), 100);
    WriteSheet(out + "/tiles" + s + ".png", "Tiles and frames (kamdel) " + s,
               Library(genDir + "/kamdel/kamdel.list", [&](const std::string& n) { return EndsWith(n, s); }), 110);
    WriteSheet(out + "/enlarged_tiles" + s + ".png", "Enlarged tiles (pow) " + s,
               Library(genDir + "/pow/pow.list", [&](const std::string& n) { return EndsWith(n, s); }), 240);
    std::vector<Item> boards;
    for (const char* f : {"Res/t1", "Res/t2", "Res/t3", "Intf/T", "Intf/ab"})
      boards.push_back({std::string(f) + s + ".xji", data + "/" + f + s + ".xji"});
    WriteSheet(out + "/boards" + s + ".png", "Boards, menu and help " + s, boards, 520);
    WriteSheet(out + "/forms" + s + ".png", "Message and results " + s,
               {{"kom" + s + ".xji", data + "/kom" + s + ".xji"}, {"Intf/wyn" + s + ".xji", data + "/Intf/wyn" + s + ".xji"}},
               700);
    std::vector<Item> symbols = Folder(R, s + ".xbi");
    // Here the size mark may stand anywhere in the name, not just before the extension.
    for (const Item& it : Folder(data, ".xbi"))
      if (it.label.find(s) != std::string::npos) symbols.push_back(it);
    for (const Item& it : Folder(R + "Wyncyf", s + ".xbi")) symbols.push_back({"Wyncyf/" + it.label, it.path});
    WriteSheet(out + "/symbols" + s + ".png", "Task symbols, road, vehicle, score digits " + s, symbols, 130);
    WriteSheet(out + "/buttons" + s + ".png", "Buttons (butt) " + s,
               Library(genDir + "/butt/butt.list",
                       [&](const std::string& n) {
                         // The button names mark their size in capitals, or with _MAXI and _MINI
                         // anywhere in the name, so the lower-case `s` cannot be used to pick
                         // them.
                         return big ? EndsWith(n, "_B") || n.find("_MAXI") != std::string::npos
                                    : EndsWith(n, "_S") || n.find("_MINI") != std::string::npos;
                       }),
               big ? 160 : 130);
  }
}

// An enlarged card (or contour) cut above its written word.
Image AboveTheWord(const Image& full) {
  const int keep = int(full.h * 0.755);
  Image crop(full.w, keep);
  std::copy(full.px.begin(), full.px.begin() + size_t(full.w) * keep * 3, crop.px.begin());
  return crop;
}

void PaintScaled(cairo_t* cr, const Image& img, double x, double y, double width) {
  cairo_surface_t* ps = ToSurface(img);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, width / img.w, width / img.w);
  cairo_set_source_surface(cr, ps, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(ps);
}

void WritePng(const Surface& sheet, const std::string& file, size_t pictures) {
  if (cairo_surface_write_to_png(sheet.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file);
  std::printf("%s (%zu pictures)\n", file.c_str(), pictures);
}

void WriteKey(const std::string& dir, const std::string& name, const std::string& text) {
  fs::create_directories(dir);
  const std::string file = dir + "/" + name;
  std::ofstream out(file, std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file);
  std::printf("%s\n", file.c_str());
}

// Only the named word pictures, taken from the enlarged cards and contours with the word
// beneath cut off, in an order that does not follow the alphabet.
void CheckSheets(const std::string& data, const std::string& out, const std::string& keys,
                 std::vector<std::string> stems, uint32_t seed) {
  Rng rng(uint32_t(stems.size()) * 2654435761u + 7 + seed * 40503u);
  for (int i = 0; i < 8; ++i) rng.next();
  fs::create_directories(out);
  std::string key;
  for (const char* kind : {"Nor", "Kon"}) {
    for (size_t i = stems.size(); i > 1; --i) std::swap(stems[i - 1], stems[rng.next() % i]);
    const char* sheetName = std::strcmp(kind, "Nor") ? "contours" : "cards";
    for (size_t i = 0; i < stems.size(); ++i) {
      std::string spelling = stems[i];
      for (const Word& w : kWords)
        if (stems[i] == w.stem) spelling = w.spelling;
      key += std::string(sheetName) + "\t" + std::to_string(i + 1) + "\t" + spelling + "\n";
    }
    std::vector<Image> crops;
    for (const std::string& stem : stems) crops.push_back(AboveTheWord(Load(data + "/Res/Kar/" + kind + "/Pow/" + stem + "_b.xji")));
    const int cell = 300, gap = 16, number = 40, cols = 4;
    const int rows = int((crops.size() + cols - 1) / cols);
    const int ch = int(std::lround(300.0 * 0.755));
    Surface sheet(gap + cols * (cell + gap), gap + rows * (ch + number + gap));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < crops.size(); ++i) {
      const int x = gap + int(i % cols) * (cell + gap), y = gap + int(i / cols) * (ch + number + gap);
      Text(cr, std::to_string(i + 1), x + cell / 2.0, y + number / 2.0, cell, 28, Hex(0xC62828));
      PaintScaled(cr, crops[i], x, y + number, cell);
    }
    WritePng(sheet, out + "/" + sheetName + ".png", crops.size());
  }
  WriteKey(keys, "key.txt", key);
}

std::string Spelling(int row) { return kWords.at(size_t(row)).spelling; }

// The boards of the associated pictures, one for each level word of the pair table, as the
// child meets them: the first word of each pair in the left column, the second ones in another
// order in the right column.
void PairSheets(const std::string& data, const std::string& out, const std::string& keys, uint32_t seed) {
  Rng rng(0x9E3779B9u + seed * 40503u);
  for (int i = 0; i < 8; ++i) rng.next();
  fs::create_directories(out);
  const CWordPools pools;
  const char* letters = "ABCDEFGHIJ";
  std::string key = "board\tlevel\tleft\tword\tright\tword\n";
  std::string pairsKey;
  int board = 0;
  for (auto [levelWord, levelName] : {std::pair{2, "II"}, {4, "III"}, {8, "IV"}}) {
    ++board;
    std::vector<CPara> pairs;
    for (const CPara& p : pools.pairs)
      if (p.level == levelWord) pairs.push_back(p);
    const size_t n = pairs.size();
    if (n == 0) continue;
    for (size_t i = n; i > 1; --i) std::swap(pairs[i - 1], pairs[rng.next() % i]);
    // right[k]: the pair whose second card stands k-th in the right column; no card stands
    // beside its own partner.
    std::vector<size_t> right(n);
    for (size_t k = 0; k < n; ++k) right[k] = k;
    for (bool beside = true; beside && n > 1;) {
      for (size_t i = n; i > 1; --i) std::swap(right[i - 1], right[rng.next() % i]);
      beside = false;
      for (size_t k = 0; k < n; ++k) beside = beside || right[k] == k;
    }
    const int cell = 230, gap = 20, label = 44, column = 260;
    const int ch = int(std::lround(cell * 0.755));
    const int W = label + cell + column + label + cell + gap, H = gap + int(n) * (ch + gap);
    Surface sheet(W, H);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Text(cr, std::to_string(board), W / 2.0, gap + 22, 80, 36, Hex(0x606060));
    for (size_t k = 0; k < n; ++k) {
      const double y = gap + double(k) * (ch + gap);
      const CPara& l = pairs[k];
      const CPara& r = pairs[right[k]];
      Text(cr, std::to_string(k + 1), label / 2.0, y + ch / 2.0, label - 6, 30, Hex(0xC62828));
      PaintScaled(cr, AboveTheWord(Load(data + "/Res/Kar/Nor/Pow/" + kWords.at(size_t(l.wordA)).stem + "_b.xji")),
                  label, y, cell);
      const double rx = label + cell + column;
      Text(cr, std::string(1, letters[k]), rx + label / 2.0, y + ch / 2.0, label - 6, 30, Hex(0x1565C0));
      PaintScaled(cr, AboveTheWord(Load(data + "/Res/Kar/Nor/Pow/" + kWords.at(size_t(r.wordB)).stem + "_b.xji")),
                  rx + label, y, cell);
      key += std::to_string(board) + "\t" + levelName + "\t" + std::to_string(k + 1) + "\t" + Spelling(l.wordA) +
             "\t" + letters[k] + "\t" + Spelling(r.wordB) + "\n";
    }
    pairsKey += "board " + std::to_string(board) + " (level " + levelName + "):";
    for (size_t k = 0; k < n; ++k) {
      size_t at = size_t(std::find(right.begin(), right.end(), k) - right.begin());
      pairsKey += std::string(" ") + std::to_string(k + 1) + "-" + letters[at] + " (" + Spelling(pairs[k].wordA) +
                  " - " + Spelling(pairs[k].wordB) + ")";
    }
    pairsKey += "\n";
    WritePng(sheet, out + "/board_" + std::to_string(board) + ".png", 2 * n);
  }
  WriteKey(keys, "pairs_key.txt", key + "\n" + pairsKey);
}

}  // namespace

int main(int argc, char** argv) {
  std::string data, genDir, out, check, pairs, keys;
  std::vector<std::string> stems;
  uint32_t seed = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 < argc && a == "--data") data = argv[++i];
    else if (i + 1 < argc && a == "--gen") genDir = argv[++i];
    else if (i + 1 < argc && a == "--out") out = argv[++i];
    else if (i + 1 < argc && a == "--check") check = argv[++i];
    else if (i + 1 < argc && a == "--pairs") pairs = argv[++i];
    else if (i + 1 < argc && a == "--keys") keys = argv[++i];
    else if (i + 1 < argc && a == "--seed") seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    else if (!check.empty()) stems.push_back(a);
  }
  const bool all = check.empty() && pairs.empty();
  if (data.empty() || (all && (genDir.empty() || out.empty())) || (!check.empty() && stems.empty()) ||
      (!check.empty() && !pairs.empty())) {
    std::fprintf(stderr,
                 "usage: %s --data DIR --gen DIR --out DIR\n"
                 "       %s --data DIR --check DIR [--keys DIR] [--seed N] STEM...\n"
                 "       %s --data DIR --pairs DIR [--keys DIR] [--seed N]\n",
                 argv[0], argv[0], argv[0]);
    return 2;
  }
  try {
    InitFonts();
    if (!check.empty()) CheckSheets(data, check, keys.empty() ? check : keys, stems, seed);
    else if (!pairs.empty()) PairSheets(data, pairs, keys.empty() ? pairs : keys, seed);
    else AllSheets(data, genDir, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "brisko_sheets: %s\n", e.what());
    return 1;
  }
  return 0;
}
