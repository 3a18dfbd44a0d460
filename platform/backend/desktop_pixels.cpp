// Pixel conversion for the compositor: rows of 24-bit pictures into the window's 32-bit pixels,
// eight or four pixels a step where the processor has AVX2 or SSSE3.
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/backend/desktop_internal.h"

namespace platform::backend {

void Row24To32Plain(const uint8_t* s, uint32_t* d, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4, s += 12) {
    uint32_t a, b, c;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + 4, 4);
    std::memcpy(&c, s + 8, 4);
    d[i] = a & 0x00FFFFFFu;
    d[i + 1] = (a >> 24) | ((b & 0xFFFFu) << 8);
    d[i + 2] = (b >> 16) | ((c & 0xFFu) << 16);
    d[i + 3] = c >> 8;
  }
  for (; i < n; ++i, s += 3) d[i] = uint32_t(s[0]) | (uint32_t(s[1]) << 8) | (uint32_t(s[2]) << 16);
}

#if defined(__x86_64__) || defined(__i386__)
// The same with one byte shuffle per four pixels. Reads 16 bytes per step, so it stops while
// at least 16 bytes of the row are left.
__attribute__((target("ssse3"))) void Row24To32Shuffle(const uint8_t* s, uint32_t* d, int n) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  for (; i + 6 <= n; i += 4, s += 12) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_shuffle_epi8(v, order));
  }
  Row24To32Plain(s, d + i, n - i);
}

// Eight pixels per step; stops while at least 28 bytes of the row are left.
__attribute__((target("avx2"))) void Row24To32Wide(const uint8_t* s, uint32_t* d, int n) {
  const __m256i order = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                         0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  for (; i + 10 <= n; i += 8, s += 24) {
    __m256i v = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(s + 12), reinterpret_cast<const __m128i*>(s));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_shuffle_epi8(v, order));
  }
  Row24To32Shuffle(s, d + i, n - i);
}
#endif

}  // namespace platform::backend
