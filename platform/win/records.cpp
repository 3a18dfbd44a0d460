/*
 * Keeps the latest records of sound, sequencer and shell calls in memory, a queue for each kind,
 * and hands out copies of them under one shared mutex.
 */
#include <deque>
#include <mutex>

#include "platform/win/records_store.h"

namespace platform {
namespace {

constexpr size_t kKeep = 4096;

struct Store {
  std::mutex m;
  std::deque<test::SoundRecord> sounds;
  std::deque<test::MciRecord> mci;
  std::deque<test::ShellRecord> shell;
};

Store& S() {
  // Never deleted, so a thread still running while the program exits can add a record.
  static Store* s = new Store;
  return *s;
}

template <class T>
void Push(std::deque<T>& q, T r) {
  std::lock_guard lock(S().m);
  q.push_back(std::move(r));
  // One push adds one record, so dropping one is enough: the 4097th push removes the oldest.
  if (q.size() > kKeep) q.pop_front();
}

template <class T>
std::vector<T> Copy(const std::deque<T>& q) {
  std::lock_guard lock(S().m);
  return {q.begin(), q.end()};
}

}  // namespace

namespace records {
void Add(test::SoundRecord r) { Push(S().sounds, std::move(r)); }
void Add(test::MciRecord r) { Push(S().mci, std::move(r)); }
void Add(test::ShellRecord r) { Push(S().shell, std::move(r)); }
}  // namespace records

namespace test {
std::vector<SoundRecord> SoundRecords() { return Copy(S().sounds); }
std::vector<MciRecord> MciRecords() { return Copy(S().mci); }
std::vector<ShellRecord> ShellRecords() { return Copy(S().shell); }

void ClearRecords() {
  std::lock_guard lock(S().m);
  S().sounds.clear();
  S().mci.clear();
  S().shell.clear();
}
}  // namespace test

}  // namespace platform
