// A judge of the vehicle's start point that shares nothing with the exercises' own: the
// vehicle's rectangle at the point against each object's own rectangle, in pixels between them.
// It also picks the seeds whose first start draw lands where exactly one object is in the way, so
// that a start rule that leaves an object out is caught whatever that object's place.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/types.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"

namespace starttest {

// The pixels the vehicle keeps free between its rectangle and an object's, on at least one axis.
struct Room {
  double x = 1, y = 1;
};
// Not touching: at least one free pixel.
inline Room Apart() { return {1, 1}; }
// A tenth of the vehicle's size and one pixel.
inline Room Tenth(int vw, int vh) { return {0.1 * vw + 1, 0.1 * vh + 1}; }

// Free pixels between two rectangles along x and along y (0 touching, negative overlapping).
inline int ApartX(const TRect& a, const TRect& b) { return std::max(b.Left - a.Right, a.Left - b.Right); }
inline int ApartY(const TRect& a, const TRect& b) { return std::max(b.Top - a.Bottom, a.Top - b.Bottom); }

struct Object {
  std::string name;
  TRect rect;
};

// The point of the first start draw after RandomSeed(seed): x below the screen width, then y
// below the screen height.
inline TPoint FirstDraw(uint64_t seed) {
  RandomSeed(seed);
  const int x = random(ScreenWidth);
  const int y = random(ScreenHeight);
  return Point(x, y);
}

class Judge {
public:
  Judge(const TRect& playArea, int vw, int vh, Room room, std::vector<Object> objects)
      : area(playArea), vw(vw), vh(vh), areaW(vw), areaH(vh), room(room), objects(std::move(objects)) {}

  // The start draws keep inside the play area less (w, h) at its right and bottom (by default
  // the vehicle's size): where the draws are aimed.
  void AreaLess(double w, double h) {
    areaW = w;
    areaH = h;
  }

  TRect VehicleAt(TPoint p) const { return Rect(p.x, p.y, p.x + vw, p.y + vh); }

  // The objects that a vehicle at p comes closer to than `extra` pixels more than its room.
  std::vector<int> TooClose(TPoint p, double extra = 0) const {
    std::vector<int> near;
    const TRect v = VehicleAt(p);
    for (int k = 0; k < int(objects.size()); ++k)
      if (ApartX(v, objects[k].rect) < room.x + extra && ApartY(v, objects[k].rect) < room.y + extra)
        near.push_back(k);
    return near;
  }

  // A failure for every object that the vehicle at p comes too close to.
  void Check(TPoint p, const std::string& what) const {
    for (int k : TooClose(p))
      ADD_FAILURE() << what << ": the vehicle at " << p.x << "," << p.y << " comes within "
                    << std::max(ApartX(VehicleAt(p), objects[k].rect), ApartY(VehicleAt(p), objects[k].rect))
                    << " px of " << objects[k].name;
  }

  // Runs `start` after seeds chosen so that its first draw falls inside the play area (less the
  // vehicle's size) where exactly one object is too close, for every object for which such a
  // place exists (a place well inside the object's reach and the one nearest the edge of its
  // room), and judges each point it gives; after seeds whose first draw is free by a margin it
  // must give that very point. Returns how many objects were aimed at.
  int CheckStarts(const std::function<TPoint()>& start, const std::string& what) const {
    struct Aim {
      uint64_t first = 0, edge = 0;
      int edgeApart = 0;  // the larger of the two distances at `edge`
    };
    std::vector<Aim> aims(objects.size());
    std::vector<uint64_t> free;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const TPoint p = FirstDraw(seed);
      if (!Inside(p, 0)) continue;
      const std::vector<int> near = TooClose(p);
      if (near.size() == 1) {
        Aim& a = aims[std::size_t(near[0])];
        const TRect v = VehicleAt(p), r = objects[std::size_t(near[0])].rect;
        const int apart = std::max(ApartX(v, r), ApartY(v, r));
        if (!a.first) a.first = a.edge = seed, a.edgeApart = apart;
        if (apart > a.edgeApart) a.edge = seed, a.edgeApart = apart;
      } else if (near.empty() && free.size() < 3 && Inside(p, 2) && TooClose(p, 2).empty()) {
        free.push_back(seed);
      }
    }
    int found = 0;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      if (!aims[k].first) continue;
      ++found;
      for (uint64_t seed : {aims[k].first, aims[k].edge}) {
        RandomSeed(seed);
        Check(start(), what + ", first draw beside " + objects[k].name);
      }
    }
    for (uint64_t seed : free) {
      const TPoint drawn = FirstDraw(seed);
      RandomSeed(seed);
      EXPECT_EQ(start(), drawn) << what << ": a free first draw is the start point";
    }
    return found;
  }

  // The seeds looked through for first draws beside each object.
  static constexpr uint64_t kSeeds = 200000;

private:
  // Whether p lies inside the play area less the vehicle's size (or what AreaLess gave),
  // `margin` pixels off its edges.
  bool Inside(TPoint p, int margin) const {
    return area.Left + margin < p.x && p.x + areaW < area.Right - margin && area.Top + margin < p.y &&
           p.y + areaH < area.Bottom - margin;
  }

  TRect area;
  int vw, vh;
  double areaW, areaH;
  Room room;
  std::vector<Object> objects;
};

}  // namespace starttest
