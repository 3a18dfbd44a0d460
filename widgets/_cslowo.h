// The picture words: each with its practised sound, its place in the word, its spoken units
// and its recording. WordTable holds the 36 words in alphabetical order.
#pragma once
#include <cstdint>

#include "platform/vcl/types.h"

// Sound bits of a word's code.
constexpr uint16_t kSoundSz = 0x0001;   // sz
constexpr uint16_t kSoundZh = 0x0002;   // ż or rz
constexpr uint16_t kSoundCz = 0x0004;   // cz
constexpr uint16_t kSoundDzh = 0x0008;  // dż
constexpr uint16_t kGroupIIIWords = 0x000F;
constexpr uint16_t kGroupIIWords = 0x00F0;
constexpr uint16_t kGroupIWords = 0x0F00;
// Position bits: where the practised sound stands.
constexpr uint16_t kAtStart = 0x1000;
constexpr uint16_t kInside = 0x2000;
constexpr uint16_t kAtEnd = 0x4000;

class CSlowo {
public:
  CSlowo() = default;
  CSlowo(const AnsiString& word, uint16_t code, const AnsiString& phonemes);

  AnsiString word;       // ASCII letters; stem of the picture files and of the sound file
  uint16_t code = 0;     // one sound bit and one position bit
  AnsiString soundPath;  // "Data\Res\Snd\" + word + ".snd"
  AnsiString phonemes;   // spoken units, each followed by ","; the practised one marked "_" (UTF-8)
};

constexpr int WordCount = 36;
extern CSlowo WordTable[WordCount];

// Fills the table; runs before the program's main routine.
void InitWordTable();
// Empties the table; runs at exit.
void FreeWordTable();
