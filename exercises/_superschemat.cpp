/*
 * Carries an exercise from construction through first showing, parking and return, and does the
 * drawing work that the concrete exercises share. The constructor fixes the play area and the
 * board variant; Prepare then loads that board and calls the derived class's DrawRoad and Show.
 * Leave and Revisit form a pair: the first saves the vehicle's position and disables the exercise,
 * the second restores both and redraws the whole board. The background surface holds the clean
 * board, the scene holds board plus objects, and the display is what gets updated while something
 * moves. CrossFade depends on that division.
 */
#include "exercises/_superschemat.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/vcl/graphics.h"
#include "exercises/_cstat.h"
#include "widgets/Csynchloop.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_cslowo.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"
#include "widgets/_przenikanie.h"

// Together these keep one board for three constructed exercises in a row. The start value 0
// matches no variant, so the first draw may give any of 1 to 3.
int32_t CSuperSchemat::backgroundRun = 0;
int32_t CSuperSchemat::lastBackground = 0;

namespace {

// Forty rounds of step 4 shift a byte by at most 160, so a change from 0 to 255 is not finished by
// the fade itself; the closing copies in CrossFade set the exact picture. At 20 ms a round the
// fade is paced to about 800 ms.
constexpr int kCrossFadeRounds = 40;
constexpr int kCrossFadeStep = 4;
constexpr unsigned kCrossFadePeriodMs = 20;

// A working picture holding `rect` of `canvas`.
std::unique_ptr<TBitmap> Grab(TCanvas* canvas, const TRect& rect) {
  // The fixed 24-bit format gives pictures of equal width the same row layout, which the bytewise
  // Approach relies on. With a null canvas the bitmap keeps its size but nothing is copied in.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->PixelFormat = pf24bit;
  bitmap->SetSize(rect.Width(), rect.Height());
  if (canvas) bitmap->Canvas()->CopyRect(Rect(0, 0, rect.Width(), rect.Height()), canvas, rect);
  return bitmap;
}

// One round of the cross-fade on one picture: every byte of `value` one step toward `target`,
// over the rows and row bytes both pictures have.
void Approach(TBitmap& value, const TBitmap& target) {
  int rows = std::min(value.Height(), target.Height());
  int bytes = std::min(value.RowBytes(), target.RowBytes());
  if (rows <= 0 || bytes <= 0) return;
  for (int y = 0; y < rows; ++y)
    ApproachBytes(value.ScanLine(y), target.ScanLine(y), std::size_t(bytes), kCrossFadeStep);
}

}  // namespace

CSuperSchemat::CSuperSchemat(TCanvas* display, TCanvas* background, TCanvas* scene,
                             CLudek* vehicle, CExerciseOwner* owner)
    : CSuperSchemat(display, background, scene, vehicle, CWybor(), owner) {}

CSuperSchemat::CSuperSchemat(TCanvas* display, TCanvas* background, TCanvas* scene,
                             CLudek* vehicle, CWybor settings, CExerciseOwner* owner)
    : vehicle(vehicle),
      display(display),
      background(background),
      scene(scene),
      settings(settings),
      owner(owner),
      stat(std::make_unique<CStat>()) {
  InitPlayArea();
  solved = false;
  stat->Timing(true);
  ChooseBackground();
}

// Defined here rather than in the header because the unique_ptr members need the complete CGraf
// and CStat types to delete them. The fade worker is a plain pointer and is not deleted here.
CSuperSchemat::~CSuperSchemat() = default;

void CSuperSchemat::Unblock(int) {}

bool CSuperSchemat::Block(int) { return false; }

void CSuperSchemat::ChooseBackground() {
  // A run value of 1 or 2 means the current board has served one or two exercises, so it is
  // reused; at 3 a new one is drawn. A sequence may go 2, 2, 2, 1, 1, 1, 3.
  if (backgroundRun == 1 || backgroundRun == 2) {
    ++backgroundRun;
    backgroundVariant = lastBackground;
    return;
  }
  int variant;
  // Redraws until the variant differs from the last one, so two neighbouring runs never share a
  // board.
  do {
    variant = random(3) + 1;
  } while (variant == lastBackground);
  backgroundVariant = variant;
  lastBackground = variant;
  backgroundRun = 1;
}

void CSuperSchemat::InitPlayArea() {
  playArea = Rect(int(35 * ScreenScale), int(35 * ScreenScale), int(920 * ScreenScale),
                  int(650 * ScreenScale));
}

void CSuperSchemat::LoadBoard(TBitmap* backgroundBitmap, TBitmap* displayBitmap,
                              TBitmap* sceneBitmap) {
  // The small set for 800x600 (and the in-between screens laid out like it), the big one for
  // 1024x768 and larger; no picture where the screen has no set.
  AnsiString suffix = SizeSuffix();
  // With an empty suffix the background bitmap stays as the caller passed it, and the other two
  // surfaces still take their size and content from it.
  if (!suffix.IsEmpty()) {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(AnsiString("Data\\Res\\t") + IntToStr(backgroundVariant) + suffix + ".xji");
    backgroundBitmap->Assign(&jpeg);
  }
  for (TBitmap* b : {displayBitmap, sceneBitmap}) {
    b->SetHeight(backgroundBitmap->Height());
    b->SetWidth(backgroundBitmap->Width());
    b->Canvas()->CopyRect(ScreenRect, backgroundBitmap->Canvas(), ScreenRect);
  }
}

TRect CSuperSchemat::Prepare(TBitmap* backgroundBitmap, TBitmap* displayBitmap,
                             TBitmap* sceneBitmap) {
  try {
    // The order is the stacking order: board, then road, then objects. LoadBoard overwrites the
    // surfaces, so anything drawn before it would be lost.
    LoadBoard(backgroundBitmap, displayBitmap, sceneBitmap);
    DrawRoad();
    Show();
    if (owner) owner->DrawScore();
  } catch (...) {
    // The cause is logged first because the CBlad thrown next replaces the original exception.
    LogFailureCause("exercise set-up");
    throw CBlad(1, kMissingDataText);
  }
  stat->Timing(true);
  return playArea;
}

void CSuperSchemat::Leave(CLudek* vehicle) {
  stat->Timing(false);
  if (vehicle) savedVehiclePosition = vehicle->position;
  SetEnabled(false);
}

TRect CSuperSchemat::Revisit(TBitmap* backgroundBitmap, TBitmap* displayBitmap, CLudek* vehicle,
                             TBitmap* sceneBitmap) {
  try {
    // Restored before the redraw, so that whatever reads the vehicle's place during it sees the
    // parked position.
    if (vehicle) vehicle->position = savedVehiclePosition;
    LoadBoard(backgroundBitmap, displayBitmap, sceneBitmap);
    SetEnabled(true);
    DrawRoad();
    Show();
    if (owner) owner->DrawScore();
  } catch (...) {
    LogFailureCause("exercise revisit");
    throw CBlad(1, kMissingDataText);
  }
  // A solved exercise can be revisited, but its clock stays stopped.
  if (!solved) stat->Timing(true);
  return playArea;
}

void CSuperSchemat::CrossFade(TRect from, TRect to, const std::function<void()>& drawAtTo) {
  CSynchLoop pacing(kCrossFadePeriodMs);
  TRect localFrom = Rect(0, 0, from.Width(), from.Height());
  TRect localTo = Rect(0, 0, to.Width(), to.Height());
  auto clean = Grab(background, from);  // A: the clean board under the old place
  auto oldPlace = Grab(scene, from);    // C: what the old place shows
  auto newPlace = Grab(scene, to);      // D: what the new place shows
  std::unique_ptr<TBitmap> object;      // B: the object as it will look at the new place
  if (drawAtTo) {
    // The finished look is obtained by really drawing it: save both surfaces at the new place, let
    // the callback draw, grab the result from the scene, then put both back. Without the restoring
    // copies the object would stand there complete before the fade began.
    auto shown = Grab(display, to);
    drawAtTo();
    object = Grab(scene, to);
    if (scene) scene->CopyRect(to, newPlace->Canvas(), localTo);
    if (display) display->CopyRect(to, shown->Canvas(), localTo);
  } else {
    object = Grab(scene, from);
  }

  for (int round = 0; round < kCrossFadeRounds; ++round) {
    // Both working pictures change in memory and only the display is updated during the rounds;
    // the scene keeps its old content until the loop ends.
    Approach(*oldPlace, *clean);
    Approach(*newPlace, *object);
    if (display) {
      display->CopyRect(to, newPlace->Canvas(), localTo);
      display->CopyRect(from, oldPlace->Canvas(), localFrom);
    }
    // The copies above may have covered the vehicle, so it is drawn again each round before the
    // repaint.
    if (vehicle) vehicle->Draw();
    RepaintGameScreen();
    pacing.Wait();
  }

  for (TCanvas* c : {display, scene}) {
    if (!c) continue;
    c->CopyRect(to, object->Canvas(), localTo);
    c->CopyRect(from, clean->Canvas(), localFrom);
  }
  if (vehicle) vehicle->Draw();
}

int CSuperSchemat::RandomPhoneme(bool allowSoftSpellings) const {
  return RandomPhoneme(settings.Mask(), allowSoftSpellings);
}

AnsiString CSuperSchemat::InstructionSound() const {
  return AnsiString("Data\\Res\\Snd\\Pol\\") + identifier;
}

void CSuperSchemat::PlayInstruction(TObject*) {
  // PlaySoundFile adds the ".snd" itself.
  PlaySoundFile(InstructionSound());
}

void CSuperSchemat::BuildTaskSymbol(const AnsiString& name) {
  // The old symbol goes first and the new one is stored only when complete, so a failing Load
  // leaves no symbol. Height is read after Load, since the position on the bottom edge depends on
  // it.
  taskSymbol.reset();
  auto symbol = std::make_unique<CGraf>(display, background, scene,
                                        owner ? owner->ExerciseParent() : nullptr);
  symbol->Load("Data\\Res\\", name);
  symbol->SetPosition(int(30 * ScreenScale), ScreenHeight - symbol->Height);
  symbol->OnClick = [this](TObject* sender) { PlayInstruction(sender); };
  symbol->OnDblClick = [this](TObject*) { Restart(); };
  taskSymbol = std::move(symbol);
}

std::unique_ptr<CKarta> CSuperSchemat::BuildPictureCard(int row) {
  auto card = std::make_unique<CKarta>(0, 0, display, background, scene, WordTable[row],
                                       "Data//Res//Kar//Nor//",
                                       owner ? owner->ExerciseParent() : nullptr, false, true);
  card->Visible = false;
  card->OnClick = [this](TObject* sender) { PlayInstruction(sender); };
  card->OnDblClick = [this](TObject*) { Restart(); };
  const double s = ScreenScale;
  // At scale 1 a symbol with its left edge at 30 puts the card at 45. Without a task symbol the
  // card stays at (0, 0).
  if (taskSymbol) card->MoveTo(int(taskSymbol->Left + 15 * s), int(taskSymbol->Top + 15 * s));
  return card;
}

bool CSuperSchemat::VehicleOnCard(const CKarta* card) const {
  return card && vehicle && vehicle->HitsRect(card->screenRect);
}

void CSuperSchemat::PutVehicleAtStart() {
  if (!vehicle) return;
  // Erase comes before the position changes, while the vehicle still knows the place it has to
  // clear.
  vehicle->Erase();
  TPoint p = StartPosition(vehicle);
  vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
  vehicle->Draw();
}
