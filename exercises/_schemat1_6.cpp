#include "exercises/_schemat1_6.h"

#include "exercises/_cpara.h"
#include "widgets/_cblad.h"
#include "widgets/_cslowo.h"

namespace {
const char* const kCardFolder = "Data//Res//Kar//Nor//";
}  // namespace

CSchemat1_6::CSchemat1_6(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                         CWybor settings, CExerciseOwner* owner)
    : CSchematPary(display, background, scene, vehicle, owner, "S1_6", 20) {
  TWinControl* parent = owner ? owner->ExerciseParent() : nullptr;
  const CPara* table = owner ? owner->Pairs() : nullptr;
  const uint16_t wordMask = WordMask(settings.Mask());
  const int16_t level = settings.Level();
  pairNumbers.assign(kObjects, 0);
  bCards.clear();
  bCards.resize(kPairs);

  auto card = [&](int row, int x, int y) {
    return std::make_unique<CKarta>(x, y, display, background, scene, WordTable[row], kCardFolder,
                                    parent, false, true);
  };
  // Record e may still be drawn as pair k: of the level word, both words in the mask, and
  // neither word already taken by the pairs before.
  auto fits = [&](int e, int k) {
    const CPara& p = table[e];
    if (p.level != level || !(WordTable[p.wordA].code & wordMask) || !(WordTable[p.wordB].code & wordMask))
      return false;
    for (int m = 0; m < k; ++m)
      if (objects[m]->Word().word == WordTable[p.wordA].word || bCards[m]->Word().word == WordTable[p.wordB].word)
        return false;
    return true;
  };

  BuildColumns(
      [&](int k, int x, int y) {
        if (!table) throw CBlad(1, kMissingDataText);
        // The draw below ends only when some record fits; fewer than five at the start can
        // never make a board.
        int fitting = 0;
        for (int e = 0; e < kPairCount; ++e) fitting += fits(e, k);
        if (fitting == 0 || (k == 0 && fitting < kPairs)) throw CBlad(1, kMissingDataText);
        int e;
        do e = random(kPairCount);
        while (!fits(e, k));
        auto a = card(table[e].wordA, x, y);
        bCards[k] = card(table[e].wordB, rightX, y);
        CKarta::LoadFrames(2);
        pairNumbers[k] = k;
        return a;
      },
      [&](int k, int j, int x, int y) {
        std::unique_ptr<CKarta> b = std::move(bCards[j]);
        b->MoveTo(x, y);
        pairNumbers[k] = j;
        return b;
      });
  bCards.clear();
}

int CSchemat1_6::KeyOf(int i) const { return pairNumbers[i]; }
