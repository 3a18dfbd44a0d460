// JPEG pictures over libjpeg. Every error and every warning of the library ends the decoding
// with EInvalidGraphic (a truncated file included); the library's own handler, which would
// print and exit, is never used.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "platform/vcl/graphics.h"
#include "platform/vcl/picture_files.h"

namespace platform::pictures {
namespace {

// More scans than any real progressive picture has; a hostile file could have thousands, each
// making the decoder pass over the whole picture again.
constexpr int kMaxScans = 500;

// pub must stay the first member: the library knows only a jpeg_error_mgr pointer, and the
// handlers cast it back to ErrorManager to reach jump and message.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// pub comes first for the same kind of cast in Progress; cinfo leads to input_scan_number, which
// the common struct passed to the callback lacks.
struct ProgressMonitor {
  jpeg_progress_mgr pub;
  j_decompress_ptr cinfo;
};

[[noreturn]] void FailWith(j_common_ptr cinfo, const char* text) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::snprintf(err->message, sizeof err->message, "%s", text);
  std::longjmp(err->jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// The library passes a negative level for warnings and 0 or more for trace messages, which are
// dropped here.
void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) ErrorExit(cinfo);  // a warning: corrupt or truncated data
}

void OutputMessage(j_common_ptr) {}

// Also called while jpeg_start_decompress reads in the scans of a progressive file, so the limit
// can stop the work before the first row is delivered.
void Progress(j_common_ptr cinfo) {
  auto* monitor = reinterpret_cast<ProgressMonitor*>(cinfo->progress);
  if (monitor->cinfo && monitor->cinfo->input_scan_number > kMaxScans) FailWith(cinfo, "too many scans");
}

jpeg_error_mgr* SetUp(ErrorManager& err) {
  jpeg_error_mgr* pub = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
  err.message[0] = 0;
  return pub;
}

// Multiplies two values of 0..255 taken as fractions of 255, rounding to nearest: Scale(128, 200)
// is (25600 + 127) / 255 = 100, and Scale(255, 255) stays 255.
uint8_t Scale(unsigned a, unsigned b) { return uint8_t((a * b + 127) / 255); }

// Everything between setjmp and longjmp is plain C data: no object here has a destructor.
// Returns false with the library's message in err.message.
bool Decode(const uint8_t* data, std::size_t size, TBitmap& out, ErrorManager& err) {
  jpeg_decompress_struct cinfo;
  ProgressMonitor monitor;
  cinfo.err = SetUp(err);
  // setjmp returns 0 on the first pass; a longjmp from a handler arrives here with 1, the message
  // already written.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  monitor.pub.progress_monitor = Progress;
  monitor.cinfo = &cinfo;
  // Set only after jpeg_create_decompress, which zeroes the struct apart from err and client_data.
  cinfo.progress = &monitor.pub;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);

  // Checked from the header alone, before jpeg_start_decompress and SetSize allocate for the
  // picture. The product is taken in 64 bits because two large sides can overflow 32.
  if (cinfo.image_width > unsigned(kMaxPictureSide) || cinfo.image_height > unsigned(kMaxPictureSide) ||
      int64_t(cinfo.image_width) * cinfo.image_height > kMaxPicturePixels) {
    std::snprintf(err.message, sizeof err.message, "picture too large: %u x %u", cinfo.image_width,
                  cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  bool cmyk = false;
  // The library turns grey, YCbCr and RGB straight into B, G, R bytes, but takes YCCK only as far
  // as CMYK, so the last two are converted in the row loop below.
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB: cinfo.out_color_space = JCS_EXT_BGR; break;
    case JCS_CMYK:
    case JCS_YCCK:
      cinfo.out_color_space = JCS_CMYK;
      cmyk = true;
      break;
    default: FailWith(reinterpret_cast<j_common_ptr>(&cinfo), "unsupported colour space");
  }
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width), h = int(cinfo.output_height);
  if (w <= 0 || h <= 0) FailWith(reinterpret_cast<j_common_ptr>(&cinfo), "no size");
  // An exception from SetSize does not pass through the setjmp branch, so the library's memory is
  // released here before the exception goes on to the caller.
  try {
    out.SetSize(w, h);
  } catch (...) {
    jpeg_destroy_decompress(&cinfo);
    throw;
  }
  JSAMPARRAY cmykRow = nullptr;
  // Four bytes per pixel do not fit a three-byte row of out, hence a row of its own. It belongs to
  // the image pool and is freed with it.
  if (cmyk)
    cmykRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, JDIMENSION(w) * 4, 1);
  const bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    uint8_t* row = out.ScanLine(int(cinfo.output_scanline));
    if (!cmyk) {
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&cinfo, rows, 1);
      continue;
    }
    jpeg_read_scanlines(&cinfo, cmykRow, 1);
    const uint8_t* s = cmykRow[0];
    for (int x = 0; x < w; ++x, s += 4, row += 3) {
      // Adobe writes inverted CMYK: the stored values are the light that remains.
      const unsigned c = inverted ? s[0] : 255u - s[0], m = inverted ? s[1] : 255u - s[1];
      const unsigned y = inverted ? s[2] : 255u - s[2], k = inverted ? s[3] : 255u - s[3];
      // With inverted input 255, 128, 0, 200 the row gets B = Scale(0, 200) = 0, G = Scale(128,
      // 200) = 100 and R = Scale(255, 200) = 200.
      row[0] = Scale(y, k);
      row[1] = Scale(m, k);
      row[2] = Scale(c, k);
    }
  }
  // Reads on to the end-of-image marker; a warning raised here still makes Decode return false,
  // although out already holds the rows.
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool Encode(const TBitmap& bitmap, int quality, unsigned char** buffer, unsigned long* length, ErrorManager& err) {
  jpeg_compress_struct cinfo;
  cinfo.err = SetUp(err);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  // The library allocates the output itself; buffer and length describe the complete file only
  // after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, buffer, length);
  cinfo.image_width = JDIMENSION(bitmap.Width());
  cinfo.image_height = JDIMENSION(bitmap.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  // Needs in_color_space set beforehand and resets the quality tables, so jpeg_set_quality has to
  // follow it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {const_cast<JSAMPROW>(bitmap.ScanLine(int(cinfo.next_scanline)))};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

// err lives in this frame, so the message outlasts Decode, and the exception is thrown only after
// cinfo has been destroyed.
void DecodeJpeg(const uint8_t* data, std::size_t size, TBitmap& out) {
  if (size == 0) throw EInvalidGraphic("JPEG error (empty)");
  ErrorManager err;
  if (!Decode(data, size, out, err)) throw EInvalidGraphic(std::string("JPEG error (") + err.message + ")");
}

std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality) {
  if (bitmap.Empty()) throw EInvalidGraphic("JPEG error (empty picture)");
  ErrorManager err;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  const bool ok = Encode(bitmap, quality, &buffer, &length, err);
  std::vector<uint8_t> result;
  if (ok && buffer) result.assign(buffer, buffer + length);
  // jpeg_mem_dest allocates with malloc, so this is free and not delete[]; result has its own copy
  // by now.
  std::free(buffer);
  if (!ok) throw EInvalidGraphic(std::string("JPEG error (") + err.message + ")");
  return result;
}

}  // namespace platform::pictures
