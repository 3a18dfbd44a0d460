// The statistics of one exercise: its tries, each with right choices, hints, wrong choices and
// whole seconds spent, and how many tries were abandoned by a restart before solving.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The counters of one try.
struct CStatWart {
  int32_t right = 0;
  int32_t hints = 0;
  int32_t errors = 0;
  int32_t seconds = 0;
};

class CStat {
public:
  // One zeroed try, the clock stopped, nothing abandoned.
  CStat();

  // true: starts the clock unless it runs already (the earlier start stays).
  // false: books the whole seconds since the start to the current try and stops the clock;
  // nothing when it is stopped. Each interval is truncated on its own.
  void Timing(bool start);
  // Ends the current try (counted as abandoned unless solved) and opens a new one.
  void NextTry(bool solved);

  // The counters of the current (last) try.
  int32_t LastRight() const { return tries.back().right; }
  int32_t LastErrors() const { return tries.back().errors; }
  int32_t LastHints() const { return tries.back().hints; }
  // Hints over all tries.
  int32_t SumHints() const;

  // The exercises raise the counters of the current try, and only those.
  void SetLastRight(int32_t value) { tries.back().right = value; }
  void SetLastErrors(int32_t value) { tries.back().errors = value; }
  void SetLastHints(int32_t value) { tries.back().hints = value; }
  void IncRight() { ++tries.back().right; }
  void IncErrors() { ++tries.back().errors; }
  void IncHints() { ++tries.back().hints; }

  int TryCount() const { return int(tries.size()); }
  const CStatWart& Try(int i) const { return tries.at(std::size_t(i)); }
  const CStatWart& Last() const { return tries.back(); }
  int32_t Abandoned() const { return abandoned; }
  bool Running() const { return running; }

private:
  uint32_t startTick = 0;
  bool running = false;
  int32_t abandoned = 0;
  std::vector<CStatWart> tries;  // never empty
};
