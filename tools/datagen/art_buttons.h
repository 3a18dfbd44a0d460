// The bitmaps of the button library, by their upper-case resource names.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art.h"

namespace gen {

struct ButtonBitmap {
  std::string name;
  std::function<Image()> draw;
};

// All 156, in no particular order.
std::vector<ButtonBitmap> ButtonBitmaps();

}  // namespace gen
