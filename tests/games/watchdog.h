// A guard for whole games: ends the process when a game takes too long in real time.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the process when a game takes longer than `seconds` of real time: a hang.
class Watchdog {
public:
  Watchdog(double seconds, std::string what) : what(std::move(what)) {
    thread = std::thread([this, seconds] {
      std::unique_lock<std::mutex> lock(m);
      if (!cv.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return over; })) {
        std::fprintf(stderr, "watchdog: %s did not end within %.0f s\n", this->what.c_str(), seconds);
        std::fflush(stderr);
        std::abort();
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(m);
      over = true;
    }
    cv.notify_all();
    thread.join();
  }

private:
  std::string what;
  std::mutex m;
  std::condition_variable cv;
  bool over = false;
  std::thread thread;
};
