#include "platform/win/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Lower case of the letters the original file system treats alike: ASCII, Latin-1 and
// Latin Extended-A (where upper and lower case are neighbours).
char32_t Fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  return c;
}

std::u32string Folded(const std::string& name) {
  std::u32string out = AnsiString(name).ToU32();
  for (char32_t& c : out) c = Fold(c);
  return out;
}

// The entry of folder dir whose name equals name without regard to case; empty if none.
std::string FindCaseInsensitive(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  const std::u32string want = Folded(name);
  std::string best;
  while (const dirent* e = ::readdir(d)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (Folded(entry) == want && (best.empty() || entry < best)) best = entry;
  }
  ::closedir(d);
  return best;
}

}  // namespace

std::string MapPath(const std::string& windowsStylePath) {
  std::string path;
  path.reserve(windowsStylePath.size());
  for (char c : windowsStylePath) {
    if (c == '\\') c = '/';
    if (c == '/' && !path.empty() && path.back() == '/') continue;
    path += c;
  }
  if (path.empty() || Exists(path)) return path;

  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // parts[0] is empty for an absolute path, the last part is empty after a trailing slash.
  std::string mapped;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (i > 0) mapped += '/';
    if (part.empty() || part == "." || part == "..") {
      mapped += part;
      continue;
    }
    const std::string folder = mapped.empty() ? std::string() : mapped;
    if (Exists(mapped + part)) {
      mapped += part;
      continue;
    }
    const std::string match = FindCaseInsensitive(folder, part);
    if (match.empty()) {
      // Nothing further can exist: keep the rest as written.
      for (std::size_t k = i; k < parts.size(); ++k) {
        if (k > i) mapped += '/';
        mapped += parts[k];
      }
      return mapped;
    }
    mapped += match;
  }
  return mapped;
}

}  // namespace platform

bool FileExists(const AnsiString& FileName) {
  const std::string path = platform::MapPath(FileName.str());
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
