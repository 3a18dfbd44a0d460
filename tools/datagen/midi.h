// The menu tune: a Standard MIDI File written note by note.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// The bytes of the tune (format 1: a tempo track and three instrument tracks).
std::vector<uint8_t> MenuTune();
void WriteMenuTune(const std::string& path);

}  // namespace gen
