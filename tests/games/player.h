// A test-side player of whole games: started on the menu, it plays every exercise of the game
// screen to its solution by steering the vehicle with held arrow keys along a planned way into
// the right objects, moves on, stops on the last exercise and reads the results screen. It
// knows where the right objects are from the exercises' own accessors. With wrong moves on it
// also drives into wrong objects, asks for hints and starts new tries now and then.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/vcl/types.h"

class CGra;
class CLudek;
class CSuperSchemat;

namespace games {

// What the player sees of an exercise: its objects and how to judge them. Filled for each type
// from the exercise's own accessors, by the type's identifier (player.cpp, kKnownTypes).
struct View;

// Whether the player knows the type of this identifier.
bool KnowsType(const std::string& identifier);

// For tests of the boards: the objects of exercise `e` the player would drive to now (visible
// and takeable), numbered as the player and the exercise's touch test number them; and whether
// the player finds a way from where `vehicle` stands in `area` to object `target`, planned as
// the player plans it, with the way found: the corners to pass, then the key into the object.
std::vector<int> TakeableObjects(CSuperSchemat* e);
struct Way {
  std::vector<TPoint> corners;
  int key = 0;
};
bool FindsWay(CSuperSchemat* e, CLudek& vehicle, const TRect& area, int target, Way* way = nullptr);

struct PlayerOptions {
  uint64_t seed = 1;
  bool wrongMoves = false;  // wrong objects, new tries and more hints mixed in
};

// What the player did over one game, and what the results screen said.
struct PlayLog {
  int solved = 0;    // exercises solved (each once)
  int restarts = 0;  // new tries started before a solve
  int hints = 0;     // hints asked for where one counts
  int wrong = 0;     // wrong objects driven into on purpose
  int drives = 0;    // ways driven
  std::vector<std::string> types;  // the identifier of each exercise, in the order played
  std::string results;     // the results screen: points, unsolved, hints, not started
  std::string failure;     // why the player gave up; empty when it did not
  // "points unsolved hints notStarted" as the player's own moves make them.
  std::string Expected() const;
};

class Player {
public:
  explicit Player(PlayerOptions options);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // One step of play; called every 10 ms of layer time from whatever loop runs.
  void Step();
  bool Finished() const { return phase == Phase::Done; }
  const PlayLog& Log() const { return log; }

  // The part of the vehicle kept clear of the objects in a plan: its pixels from left/top to
  // right/bottom (inclusive), counted from its top-left corner.
  struct Body {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

private:
  enum class Phase { WaitGame, Playing, WaitResults, WaitMenu, Done };
  struct Snapshot {
    int right = 0, errors = 0, selected = -1, pairs = 0, tries = 0;
    bool solved = false;
    bool operator==(const Snapshot&) const = default;
  };

  void PlayExercise(CGra* g);
  void Decide(CGra* g, const View& v);
  void StartDrive(int target);
  void ContinueDrive(CGra* g, const View& v);
  void Release();
  void Fail(const std::string& why);
  // A way from the vehicle to a place beside object `target`, with `body` kept clear of every
  // object (with `byTouch`, only where the vehicle's own touch test meets it): the corners to
  // pass, the last one the place, and the key that drives from there into the object. False:
  // no way.
  bool Plan(CGra* g, const View& v, int target, const Body& body, bool byTouch, std::vector<TPoint>& corners,
            int& finalKey);
  Snapshot Take(CSuperSchemat* e, const View& v) const;
  bool Chance(double p);

  PlayerOptions options;
  std::mt19937_64 rng;
  PlayLog log;
  Phase phase = Phase::WaitGame;
  CSuperSchemat* exercise = nullptr;  // the one being played
  int index = -1;                     // its slot
  int reached = -1;                   // the highest slot seen
  std::vector<bool> solvedSlots;      // counted once each
  bool restartedHere = false;
  bool forwardAsked = false;
  int pause = 0;  // steps to wait before the next decision
  int waited = 0;

  // The drive under way.
  bool driving = false;
  int target = -1;
  Snapshot before;
  int heldKey = 0;
  bool approach = false;   // the last leg, into the object
  TPoint legEnd{};         // where the current leg ends
  std::vector<TPoint> route;  // the corners still to pass of the way planned
  int routeKey = 0;           // the key into the object at the end of that way
  bool planned = false;       // a way is being followed
  TRect lastPosition{};
  int still = 0;           // steps without moving while a key is held
  int moved = 0;           // pixels moved on the last leg
  int replans = 0;
  int driveSteps = 0;
};

// The box of the vehicle's pixels that can touch, found with its own touch test one pixel at a
// time; the whole picture when none touches.
Player::Body SolidBody(const CLudek& vehicle);

}  // namespace games
