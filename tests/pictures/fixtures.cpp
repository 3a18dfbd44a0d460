/*
 * Builds small picture files in memory and gives tests a temporary folder to put them in. The BMP
 * builder lays out header, palette and rows byte by byte, while the JPEG builders let libjpeg
 * write into a memory buffer that is then copied into a vector and freed. Three of them share one
 * compression routine and differ in component count and colour space; the multi-scan one drives
 * the library itself, as it supplies its own scan script. Both libjpeg paths depend on the same
 * order: describe the input, set defaults, override them, start, write rows, finish, then take the
 * buffer.
 */
#include "fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace fixtures {
namespace {

// Low byte first, as BMP fields are stored: 0x1234 becomes 34 12. The vector must already reach
// past the last byte written.
void Put16(std::vector<uint8_t>& v, std::size_t at, uint32_t x) {
  v[at] = uint8_t(x);
  v[at + 1] = uint8_t(x >> 8);
}
void Put32(std::vector<uint8_t>& v, std::size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

std::vector<uint8_t> Compress(int width, int height, int components, J_COLOR_SPACE space, const uint8_t* data,
                              int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // The standard error handler ends the process on a fatal libjpeg error, so a bad argument stops
  // the test program instead of throwing.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  // Starting from a null buffer makes the library allocate with malloc and replace the block as
  // the output grows.
  jpeg_mem_dest(&cinfo, &buffer, &length);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  // The defaults depend on in_color_space, so it is set before this; they also fill comp_info, so
  // the sampling factors are changed after.
  jpeg_set_defaults(&cinfo);
  if (space == JCS_CMYK) jpeg_set_colorspace(&cinfo, JCS_CMYK);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // No chroma subsampling, so that flat colour blocks come back close.
  for (int c = 0; c < cinfo.num_components; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  cinfo.write_Adobe_marker = space == JCS_CMYK;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The library advances next_scanline itself. The cast only satisfies its non-const row type;
    // the samples are read, not changed.
    JSAMPROW row = const_cast<JSAMPROW>(data + std::size_t(cinfo.next_scanline) * width * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The pointer and length are final only after jpeg_finish_compress. Destroying the compressor
  // does not free this block, hence the free below.
  std::vector<uint8_t> out(buffer, buffer + length);
  std::free(buffer);
  return out;
}

}  // namespace

std::vector<uint8_t> Bmp(int width, int height, int bpp, const std::vector<Rgb>& pixels, bool topDown,
                         const std::vector<Rgb>& palette) {
  // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits give (72 + 31) / 32 = 3 words,
  // so 12 bytes, 9 of them pixels.
  const std::size_t stride = ((std::size_t(width) * bpp + 31) / 32) * 4;
  const std::size_t paletteBytes = bpp <= 8 ? palette.size() * 4 : 0;
  const std::size_t off = 14 + 40 + paletteBytes;
  std::vector<uint8_t> f(off + stride * height, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, uint32_t(f.size()));
  Put32(f, 10, uint32_t(off));
  Put32(f, 14, 40);
  Put32(f, 18, uint32_t(width));
  // A negative height marks rows stored top first; -2 is written as FE FF FF FF.
  Put32(f, 22, uint32_t(topDown ? -height : height));
  Put16(f, 26, 1);
  Put16(f, 28, uint32_t(bpp));
  Put32(f, 46, uint32_t(bpp <= 8 ? palette.size() : 0));
  for (std::size_t i = 0; i < (bpp <= 8 ? palette.size() : 0); ++i) {
    f[54 + i * 4 + 0] = palette[i].b;
    f[54 + i * 4 + 1] = palette[i].g;
    f[54 + i * 4 + 2] = palette[i].r;
  }
  for (int y = 0; y < height; ++y) {
    // Bottom-up files hold the last picture row first: with height 3, y = 0 goes to file row 2.
    uint8_t* row = f.data() + off + stride * std::size_t(topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const Rgb& p = pixels[std::size_t(y) * width + x];
      switch (bpp) {
        case 32: row[x * 4 + 3] = 0xFF; [[fallthrough]];
        case 24: {
          uint8_t* q = row + x * (bpp / 8);
          q[0] = p.b;
          q[1] = p.g;
          q[2] = p.r;
          break;
        }
        case 8: row[x] = p.r; break;
        // The left pixel of a pair takes the high half of the byte. The OR relies on the
        // zero-filled buffer, and indices must stay below 16 or an odd pixel would spill into its
        // neighbour.
        case 4: row[x / 2] |= uint8_t(x % 2 ? p.r : p.r << 4); break;
        case 1: row[x / 8] |= uint8_t((p.r & 1) << (7 - x % 8)); break;
        default: throw std::invalid_argument("bpp");
      }
    }
  }
  return f;
}

std::vector<uint8_t> Jpeg(int width, int height, const std::vector<Rgb>& pixels, int quality) {
  std::vector<uint8_t> raw;
  for (const Rgb& p : pixels) raw.insert(raw.end(), {p.r, p.g, p.b});
  return Compress(width, height, 3, JCS_RGB, raw.data(), quality);
}

std::vector<uint8_t> GreyJpeg(int width, int height, const std::vector<uint8_t>& grey, int quality) {
  return Compress(width, height, 1, JCS_GRAYSCALE, grey.data(), quality);
}

// The bytes reach the compressor as given, so the caller supplies them already in the inverted
// form.
std::vector<uint8_t> CmykJpeg(int width, int height, const std::vector<uint8_t>& cmyk, int quality) {
  return Compress(width, height, 4, JCS_CMYK, cmyk.data(), quality);
}

std::vector<uint8_t> ManyScanJpeg(int bands, int refinements) {
  std::vector<jpeg_scan_info> scans;
  scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  for (int c = 0; c < 3; ++c)
    for (int b = 0; b < bands; ++b) {
      // Splits coefficients 1 to 63, the last band taking the remainder: 4 bands give 1-15, 16-30,
      // 31-45 and 46-63. More than 63 bands would make the step 0 and the ranges invalid.
      const int ss = 1 + b * (63 / bands), se = b == bands - 1 ? 63 : ss + 63 / bands - 1;
      scans.push_back({1, {c, 0, 0, 0}, ss, se, 0, refinements});
      // Each refinement adds one lower bit: with 2, the first scan leaves out two bits, then come
      // the steps 2 to 1 and 1 to 0.
      for (int a = refinements; a > 0; --a) scans.push_back({1, {c, 0, 0, 0}, ss, se, a, a - 1});
    }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  jpeg_mem_dest(&cinfo, &buffer, &length);
  cinfo.image_width = cinfo.image_height = 64;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // Set after the defaults, which clear the script. The library keeps the pointer, so scans must
  // outlive the compression.
  cinfo.scan_info = scans.data();
  cinfo.num_scans = int(scans.size());
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(64 * 3);
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 7);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + length);
  std::free(buffer);
  return out;
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TempDir::TempDir() {
  // mkdtemp overwrites the six X characters in place, so the string must be writable and holds the
  // real name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "brisko-pics-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal in ec, since throwing from a destructor would
  // end the program.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace fixtures
