#include "exercises/_cgrupa.h"

#include "exercises/_cpara.h"

void FillWordPools(CGrupa (&groups)[kWordGroupCount], CPara (&pairs)[kPairCount]) {
  for (CGrupa& g : groups) {
    // warzywa, gruszka, jabluszko, jezyna, orzech
    g.members = {32, 5, 7, 8, 23};
    // maszt, koszula, kapelusz, pozar, filizanka
    g.others = {20, 17, 12, 25, 4};
    g.memberPart1 = 0;
    g.memberPart2 = 0;
    g.memberPart3 = 5;
    g.models1 = 0;
    g.models2 = 0;
    g.models3 = 1;
    g.otherPart1 = 0;
    g.otherPart2 = 0;
    g.otherPart3 = 5;
  }
  groups[0].flags = CGrupa::kUsable;
  groups[1].flags = 0x10;

  static constexpr CPara kPairs[kPairCount] = {
      {2, 9, 10},   // kalosz - kalosze
      {2, 7, 5},    // jabluszko - gruszka
      {2, 16, 18},  // kosz - koszyk
      {2, 26, 34},  // roza - zonkil
      {2, 27, 1},   // rozowy - czerwony
      {4, 22, 30},  // naszyjnik - szyja
      {4, 0, 29},   // apteczka - szpital
      {4, 33, 35},  // zarowka - zyrandol
      {4, 6, 2},    // grzebien - czupryna
      {4, 14, 17},  // kieszen - koszula
      {8, 10, 11},  // kalosze - kaluza
      {8, 31, 24},  // tusz - pieczatka
      {8, 13, 28},  // kieliszek - szampan
      {8, 15, 33},  // klosz - zarowka
      {8, 21, 19},  // muszelka - lezak
  };
  for (int i = 0; i < kPairCount; ++i) pairs[i] = kPairs[i];
}
