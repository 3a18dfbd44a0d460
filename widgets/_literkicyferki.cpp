/*
 * Builds a symbol tile from its library picture and lets it speak. The constructor copies the
 * picture and sets the rectangles the base class draws with. A right click reaches Enlarge through
 * the base's WndProc, and the sound plays to its end before the view is hidden.
 */
#include "_literkicyferki.h"

#include <utility>

#include "_cpow.h"
#include "platform/win/paths.h"
#include "platform/win/sound.h"

CLitCyf::CLitCyf(int x, int y, TCanvas* display, TCanvas* background, TCanvas* scene, AnsiString name,
                 int code, bool active, bool /*style*/, TWinControl* owner)
    : CObraz(owner, display, background, scene, active), code(code) {
  try {
    // Runs before PlaceAt, which computes the frame rectangle from the loaded frames. The base is
    // complete here, so its destructor takes the count back when a later step throws.
    CountLive();
    Parent = owner;
    this->name = name;
    frameState = FrameNone;
    picture = std::make_unique<TBitmap>();
    auto temporary = std::make_unique<TBitmap>();
    if (!OtworzBMP(name + PictureSuffix(), temporary.get()))
      throw EFOpenError("No picture \"" + name + PictureSuffix() + "\" in the library");
    Width = temporary->Width();
    Height = temporary->Height();
    // PlaceAt reads the size from picture, and the copy after it needs the sourceRect it sets.
    picture->SetSize(temporary->Width(), temporary->Height());
    PlaceAt(x, y);
    picture->Canvas()->CopyRect(sourceRect, temporary->Canvas(), Rect(0, 0, temporary->Width(), temporary->Height()));
  } catch (CBlad&) {
    // LoadFrames has already logged the cause.
    throw;
  } catch (...) {
    LogFailureCause("tile");
    throw CBlad(1, kMissingDataText);
  }
}

CLitCyf::~CLitCyf() = default;

AnsiString CLitCyf::SoundName(const AnsiString& name) {
  static const std::pair<const char*, const char*> kSounds[] = {
      {"d0", "zero"}, {"d1", "jeden"}, {"d2", "dwa"},   {"d3", "trzy"},  {"d4", "cztery"},
      {"d5", "piec"}, {"d6", "szesc"}, {"d7", "siedem"}, {"d8", "osiem"}, {"d9", "dziewiec"},
      {"si", "ss"},   {"zi", "zzz"},   {"dzi", "dzzz"},  {"ci", "cc"},    {"oo", "u"},
      {"rz", "zz"},
  };
  AnsiString s = name;
  // Cuts the last four characters: "d3_red" becomes "d3", which the table turns into "trzy". An
  // unlisted name is its own sound.
  if (s.Pos("_red") > 0) s = s.SubString(1, s.Length() - 4);
  for (const auto& [tile, sound] : kSounds)
    if (s == tile) return sound;
  return s;
}

AnsiString CLitCyf::SoundFile(const AnsiString& name) {
  return AnsiString("Data\\Res\\Snd\\LC\\") + SoundName(name) + ".snd";
}

bool CLitCyf::Speak() {
  AnsiString file = SoundFile(name);
  if (!FileExists(file)) return false;
  PlaySoundA(file.c_str(), nullptr, SND_SYNC | SND_NOSTOP);
  return true;
}

void CLitCyf::Enlarge() {
  CPow* view = CPow::ViewOf(GetParent());
  if (view) view->Show(name + PictureSuffix(), screenRect, GetParent());
  Speak();
  Sleep(400);
  // Returns at once when Show failed, as nothing is shown then.
  if (view) view->Hide();
}
