// File names as the program writes them ("Data\Res\Snd\g1.snd", "Data//Res//Kar//") mapped to
// the names of this file system. Every loader of the layer opens files through MapPath; the
// program's own strings are never changed.
#pragma once
#include <string>

#include "platform/vcl/types.h"

namespace platform {

// Backslashes become slashes and runs of slashes one slash. When no file or folder of that
// exact name exists, each component that is missing is matched without regard to case (ASCII
// and Latin letters, as the original file system does) against the entries of its folder;
// the first match in name order wins. A name with no match keeps its spelling.
std::string MapPath(const std::string& windowsStylePath);

}  // namespace platform

// True when the mapped path names an existing regular file (not a folder).
bool FileExists(const AnsiString& FileName);
