// Word groups for the word-group search and the row completion: words that belong together
// (in three parts) and words that do not. All words are rows of WordTable.
#pragma once
#include <cstdint>
#include <vector>

class CGrupa {
public:
  // Flag of a record the exercises may use.
  static constexpr int32_t kUsable = 0x20;

  std::vector<int32_t> members;  // part 3, then part 2, then part 1
  std::vector<int32_t> others;   // not in the group, in three parts
  int32_t memberPart1 = 0;
  int32_t memberPart2 = 0;
  int32_t memberPart3 = 0;
  int32_t models1 = 0;  // leading members of a part that may become the model at level III
  int32_t models2 = 0;
  int32_t models3 = 0;
  int32_t otherPart1 = 0;
  int32_t otherPart2 = 0;
  int32_t otherPart3 = 0;
  int32_t flags = 0;
};
