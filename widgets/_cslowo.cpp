/*
 * Builds the table of picture words from constant rows. The static object life fills WordTable
 * during start-up and empties it at exit. It is defined after WordTable in the same source file,
 * so the entries are already constructed when it assigns them and still exist when it clears them.
 * Static objects of other source files cannot count on a filled table, as the order between files
 * is not fixed.
 */
#include "_cslowo.h"

CSlowo::CSlowo(const AnsiString& word, uint16_t code, const AnsiString& phonemes)
    : word(word), code(code), soundPath(AnsiString("Data\\Res\\Snd\\") + word + ".snd"), phonemes(phonemes) {}

CSlowo WordTable[WordCount];

namespace {

struct Row {
  const char* word;
  uint16_t code;
  const char* phonemes;
};

// In the first row 0x2004 is kInside (0x2000) plus kSoundCz (0x0004), matching the marked _cz,
// fifth among the units. A list shorter than WordCount would still compile and leave null pointers
// in the last rows.
constexpr Row kRows[WordCount] = {
    {"apteczka", 0x2004, "a,p,t,e,_cz,k,a,"},
    {"czerwony", 0x1004, "_cz,e,r,w,o,n,y,"},
    {"czupryna", 0x1004, "_cz,u,p,r,y,n,a,"},
    {"dzem", 0x1008, "_dż,e,m,"},
    {"filizanka", 0x2002, "f,i,l,i,_ż,a,n,k,a,"},
    {"gruszka", 0x2001, "g,r,u,_sz,k,a,"},
    {"grzebien", 0x2002, "g,_rz,e,b,i,e,ń,"},
    {"jabluszko", 0x2001, "j,a,b,ł,u,_sz,k,o,"},
    {"jezyna", 0x2002, "j,e,_ż,y,n,a,"},
    {"kalosz", 0x4001, "k,a,l,o,_sz,"},
    {"kalosze", 0x2001, "k,a,l,o,_sz,e,"},
    {"kaluza", 0x2002, "k,a,ł,u,_ż,a,"},
    {"kapelusz", 0x4001, "k,a,p,e,l,u,_sz,"},
    {"kieliszek", 0x2001, "k,i,e,l,i,_sz,e,k,"},
    {"kieszen", 0x2001, "k,i,e,_sz,e,ń,"},
    {"klosz", 0x4001, "k,l,o,_sz,"},
    {"kosz", 0x4001, "k,o,_sz,"},
    {"koszula", 0x2001, "k,o,_sz,u,l,a,"},
    {"koszyk", 0x2001, "k,o,_sz,y,k,"},
    {"lezak", 0x2002, "l,e,_ż,a,k,"},
    {"maszt", 0x2001, "m,a,_sz,t,"},
    {"muszelka", 0x2001, "m,u,_sz,e,l,k,a,"},
    {"naszyjnik", 0x2001, "n,a,_sz,y,j,n,i,k,"},
    {"orzech", 0x2002, "o,_rz,e,ch,"},
    {"pieczatka", 0x2004, "p,i,e,_cz,ą,t,k,a,"},
    {"pozar", 0x2002, "p,o,_ż,a,r,"},
    {"roza", 0x2002, "r,ó,_ż,a,"},
    {"rozowy", 0x2002, "r,ó,_ż,o,w,y,"},
    {"szampan", 0x1001, "_sz,a,m,p,a,n,"},
    {"szpital", 0x1001, "_sz,p,i,t,a,l,"},
    {"szyja", 0x1001, "_sz,y,j,a,"},
    {"tusz", 0x4001, "t,u,_sz,"},
    {"warzywa", 0x2002, "w,a,_rz,y,w,a,"},
    {"zarowka", 0x1002, "_ż,a,r,ó,w,k,a,"},
    {"zonkil", 0x1002, "_ż,o,n,k,i,l,"},
    {"zyrandol", 0x1002, "_ż,y,r,a,n,d,o,l,"},
};

struct WordTableLife {
  WordTableLife() { InitWordTable(); }
  ~WordTableLife() { FreeWordTable(); }
} life;

}  // namespace

void InitWordTable() {
  for (int i = 0; i < WordCount; ++i) WordTable[i] = CSlowo(kRows[i].word, kRows[i].code, kRows[i].phonemes);
}

void FreeWordTable() {
  // Assigning default words leaves the entries constructed, with code 0.
  for (CSlowo& w : WordTable) w = CSlowo();
}
