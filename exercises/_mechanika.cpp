/*
 * Finds random free places for tiles and for the vehicle, repeats a board build whose placement
 * failed, and paints the road. RandomPlace gives up with CBlad code 3, which BuildWithRebuild
 * takes as the signal to clean up and start the attempt again. Tile places are drawn through
 * PlacementDraw, so a script can replace them, while RandomStart calls random directly.
 */
#include "exercises/_mechanika.h"

#include "platform/vcl/graphics.h"
#include "widgets/_cblad.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"
#include "widgets/_rysowanie.h"

namespace {
std::function<int(int)>& ScriptedDraws() {
  static std::function<int(int)> draw;
  return draw;
}
}  // namespace

// The script stays in force until the next call; an empty function brings back random.
void exercises::test::SetPlacementDraws(std::function<int(int)> draw) {
  ScriptedDraws() = std::move(draw);
}

int PlacementDraw(int n) {
  if (auto& draw = ScriptedDraws()) return draw(n);
  return random(n);
}

TPoint RandomPlace(const TRect& playArea, const CLudek& vehicle, const std::vector<TRect>& earlier,
                   const PlacementRule& rule) {
  const double s = ScreenScale;
  const double vw = vehicle.Width();
  const double vh = vehicle.Height();
  const double right = playArea.Right - rule.margin * s;
  const double bottom = playArea.Bottom - rule.margin * s;
  for (int count = 0;;) {
    int x = PlacementDraw(ScreenWidth);
    int y = PlacementDraw(ScreenHeight);
    // Counted before any test, so pairs outside the play area use up the allowance too: with
    // testedDraws 100 the 101st pair throws untested.
    if (++count > rule.testedDraws) throw CBlad(3, kPlacementFailedText);
    if (!(playArea.Left < x && x < right && playArea.Top < y && y < bottom)) continue;
    if (rule.accept && !rule.accept(x, y)) continue;
    bool clear = true;
    for (const TRect& r : earlier) {
      // The new object's size is not known here, so it is taken to equal the earlier one's. With r
      // from 200 to 260, a vehicle 40 wide and both factors 1, x must be at most 99 or at least
      // 301; being clear on one axis is enough.
      double w = rule.heightInXTest ? r.Height() : r.Width();
      double h = r.Height();
      bool clearOfIt = x <= r.Left - rule.factorBefore * vw - w - 1 ||
                       x >= r.Right + rule.factorAfter * vw + 1 ||
                       y <= r.Top - rule.factorBefore * vh - h - 1 ||
                       y >= r.Bottom + rule.factorAfter * vh + 1;
      if (!clearOfIt) {
        clear = false;
        break;
      }
    }
    if (clear) return Point(x, y);
  }
}

void BuildWithRebuild(const std::function<void()>& attempt, const std::function<void()>& cleanup) {
  for (int n = 1;; ++n) {
    try {
      attempt();
      return;
    } catch (CBlad& e) {
      cleanup();
      // Cleanup has run by now even when the error goes on to the caller. Only code 3 is retried,
      // and kMaxBuildAttempts includes the first attempt.
      if (e.Code() != 3 || n >= kMaxBuildAttempts) throw;
    } catch (...) {
      cleanup();
      throw;
    }
  }
}

bool StartPointFree(int x, int y, const TRect& playArea, const CLudek& vehicle,
                    const std::vector<TRect>& objects, const StartRule& rule) {
  const int vw = vehicle.Width();
  const int vh = vehicle.Height();
  if (rule.scaledVehicle) {
    const double s = ScreenScale;
    if (!(playArea.Left < x && x < playArea.Right - vw * s && playArea.Top < y &&
          y < playArea.Bottom - vh * s))
      return false;
  } else if (!(playArea.Left < x && x < playArea.Right - vw && playArea.Top < y &&
               y < playArea.Bottom - vh)) {
    return false;
  }
  for (const TRect& r : objects) {
    // Box blocks touching positions: for r from 100 to 150 and a vehicle 40 wide, x from 60 to
    // 150. The other clearance adds a tenth of the vehicle and a pixel, blocking 56 to 154.
    if (rule.clearance == StartRule::Box) {
      if (r.Left - vw <= x && x <= r.Right && r.Top - vh <= y && y <= r.Bottom) return false;
    } else if (r.Left - 1.1 * vw - 1 < x && x < r.Right + 0.1 * vw + 1 &&
               r.Top - 1.1 * vh - 1 < y && y < r.Bottom + 0.1 * vh + 1) {
      return false;
    }
  }
  return true;
}

TPoint RandomStart(const TRect& playArea, const CLudek& vehicle, const std::vector<TRect>& objects,
                   const StartRule& rule) {
  for (int n = 0; n < kStartDraws; ++n) {
    int x = random(ScreenWidth);
    int y = random(ScreenHeight);
    if (StartPointFree(x, y, playArea, vehicle, objects, rule)) return Point(x, y);
  }
  // A crowded board: look at every point the draws could have given.
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (StartPointFree(x, y, playArea, vehicle, objects, rule)) return Point(x, y);
  // No point is free: the corner is returned without a clearance test, one pixel in because the
  // edges themselves are excluded.
  return Point(playArea.Left + 1, playArea.Top + 1);
}

RoadPlace DrawRoadPieces(TCanvas* display, TCanvas* scene, const RoadLayout& road) {
  const AnsiString suffix = SmallPictureSet() ? "_s" : "_b";
  auto load = [&](TBitmap& bitmap, const char* name) {
    bitmap.LoadFromFile(AnsiString("Data\\Res\\") + name + suffix + ".xbi");
  };
  try {
    TBitmap picture;
    TBitmap mask;
    load(picture, "lewo");
    load(mask, "mlewo");
    RoadPlace place;
    // leftEndRight wins over left and fixes where the middles begin, whatever the width of the end
    // piece.
    int x = road.leftEndRight ? int(*road.leftEndRight - picture.Width()) : road.left;
    int y = road.top ? *road.top : ScreenHeight - picture.Height();
    place.left = x;
    place.top = y;
    MaskedDraw(display, x, y, &mask, &picture);
    MaskedDraw(scene, x, y, &mask, &picture);
    x += picture.Width();
    if (road.afterLeftEnd) road.afterLeftEnd(x, y);

    load(picture, "srodek");
    for (int k = 0; k < road.middles; ++k) {
      if (road.eachMiddle) road.eachMiddle(k, x, y);
      for (TCanvas* c : {display, scene}) {
        if (!c) continue;
        c->CopyMode = SRCCOPY;
        c->Draw(x, y, &picture);
      }
      // Must precede the next load, which replaces the picture and its width.
      x += picture.Width();
    }

    load(picture, "prawo");
    load(mask, "mprawo");
    MaskedDraw(display, x, y, &mask, &picture);
    MaskedDraw(scene, x, y, &mask, &picture);
    place.right = x + picture.Width();
    return place;
  } catch (CBlad&) {
    // Keeps its code, also when a callback raised it; any other failure becomes code 1, which
    // BuildWithRebuild does not retry.
    throw;
  } catch (...) {
    LogFailureCause("road");
    throw CBlad(1, kMissingDataText);
  }
}

void DrawRoadPieces(TCanvas* display, TCanvas* scene, int left, std::optional<int> top,
                    int middles, const std::function<void(int x, int y)>& afterLeftEnd) {
  RoadLayout road;
  road.left = left;
  road.top = top;
  road.middles = middles;
  road.afterLeftEnd = afterLeftEnd;
  DrawRoadPieces(display, scene, road);
}
