// The exercise frame: what every exercise has (play area, the game screen's surfaces and vehicle,
// the settings, the task symbol, the identifier, the statistics, the fade-in worker), the thirteen
// operations through which the game screen drives every exercise, and the services the game
// screen and the exercises share.
//
// The game screen includes this header only; it never looks inside an exercise. The exercise
// types derive from CSuperSchemat and are built by the factory with new; the game screen destroys
// them through the virtual destructor, before its surfaces, vehicle and buttons go.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "exercises/_cwybor.h"
#include "platform/vcl/types.h"

class TBitmap;
class TCanvas;
class TWinControl;
class CGraf;
class CKarta;
class CLudek;
class CGrupa;
class CPara;
class CStat;
class CWatek;

// What an exercise asks of the game screen that owns it. The game screen (TfmGry) derives from it
// besides TForm, so the factory passes `this`.
class CExerciseOwner {
public:
  // The form that owns the exercise's widgets and is their parent.
  virtual TWinControl* ExerciseParent() = 0;
  // Switches off the timer that moves on to the next exercise after a solve (TDalej).
  virtual void StopForwardTimer() = 0;
  // Redraws the game's score into the display surface (CWynik::DrawScore).
  virtual void DrawScore() = 0;
  // The help button: Enabled := enabled, then it redraws itself. Only the pair exercises switch
  // it; every other exercise leaves it enabled. The game screen overrides this.
  virtual void EnableHelp(bool enabled) { (void)enabled; }
  // The game's word pools: kWordGroupCount word groups and kPairCount pairs (exercises/_cpara.h).
  virtual const CGrupa* WordGroups() const = 0;
  virtual const CPara* Pairs() const = 0;

protected:
  ~CExerciseOwner() = default;
};

// TestMove's answer: kind 1 a takeable object (index valid), -1 an object that cannot be taken,
// 0 a free way (index -1). Callers use the index only with kind 1.
struct TestMoveResult {
  int index = -1;
  int kind = 0;
};

// HitTest's answer: the first takeable object near the vehicle.
struct HitTestResult {
  int index = -1;
  bool found = false;
};

class CSuperSchemat {
public:
  // The settings stay {1, 1, 4}.
  CSuperSchemat(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                CExerciseOwner* owner);
  // The settings are copied in; the exercises that draw by sound group use this one.
  CSuperSchemat(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                CWybor settings, CExerciseOwner* owner);
  CSuperSchemat(const CSuperSchemat&) = delete;
  CSuperSchemat& operator=(const CSuperSchemat&) = delete;

  // ---- the thirteen operations, in this order ----
  // Enabled of every widget of the exercise and of its task symbol.
  virtual void SetEnabled(bool enabled) = 0;
  // A new try: forward timer off, every object back where and as it was built, NextTry, solved
  // cleared, road and objects redrawn, the vehicle put at StartPosition, repaint.
  virtual void Restart() = 0;
  // Releases the task symbol and the statistics; an exercise releases its own widgets first.
  virtual ~CSuperSchemat();
  // Draws the task symbol and every visible object into the display and scene surfaces.
  virtual void Show() = 0;
  // Paints the road into the display and scene surfaces; nothing where there is no road.
  virtual void DrawRoad() = 0;
  // One second after the first showing: starts the model's fade-in (see FadeWorker), or nothing.
  virtual void Begin() = 0;
  // Unless solved: the hint frame on the object expected next, one more hint counted, repaint.
  virtual void Hint() = 0;
  // Makes a blocked object takeable again. Here: nothing.
  virtual void Unblock(int index);
  // Takes the object out of play for a while; true when it did. Here: false.
  virtual bool Block(int index);
  // Tries the vehicle moved by (dx, dy) without drawing: the first visible object it touches.
  virtual TestMoveResult TestMove(int dx, int dy) = 0;
  // The first takeable visible object within 5 pixels of the vehicle. Nothing calls it.
  virtual HitTestResult HitTest() = 0;
  // Judges the chosen object; true exactly when this choice solved the exercise. `takeable` is
  // the state a rightly chosen object keeps where the exercise stores it (the steering loop
  // passes false).
  virtual bool Choose(int index, bool takeable) = 0;
  // The vehicle's top-left corner at the start of a try.
  virtual TPoint StartPosition(CLudek* vehicle) = 0;

  // ---- services ----
  // The first showing: the board picture into the background bitmap, the display and scene sized
  // and filled from it, road, objects, score. Returns the play area. Any failure: CBlad code 1.
  TRect Prepare(TBitmap* backgroundBitmap, TBitmap* displayBitmap, TBitmap* sceneBitmap);
  // Parks the exercise: clock stopped, the vehicle's position saved, everything disabled.
  void Leave(CLudek* vehicle);
  // Brings it back as it was left, the vehicle's position included. Any failure: CBlad code 1.
  TRect Revisit(TBitmap* backgroundBitmap, TBitmap* displayBitmap, CLudek* vehicle,
                TBitmap* sceneBitmap);
  // Moves an object's picture from `from` to `to` (same size) with a cross-fade of 40 rounds
  // paced at 20 ms, on the main thread; afterwards the scene holds the object at `to` and the
  // clean board at `from`. The caller repaints. `drawAtTo`, where given, draws the object (and
  // what lies over it) at its new place into the display and scene: the new place then fades
  // to that drawing over what it shows now, so that a frame ring, transparent inside, and its
  // neighbours look as a full redraw shows them. Without it the new place fades to the scene
  // under `from`.
  void CrossFade(TRect from, TRect to, const std::function<void()>& drawAtTo = nullptr);
  // Play area = (35, 35, 920, 650) scaled, truncated.
  void InitPlayArea();

  // Sound numbers 1..17: true for 1-5, 2-6, 3-7, 4-8 and 14-17, either order.
  static bool SameSound(int a, int b);
  // A sound number of the settings' groups, each equally likely; without soft spellings 5 to 8
  // never come. A mask outside 1..7 raises CBlad code 1.
  int RandomPhoneme(bool allowSoftSpellings) const;
  static int RandomPhoneme(int soundGroupMask, bool allowSoftSpellings);
  // The sound number of a word's segmentation by its marker, or -1.
  static int PhonemeOfWord(const AnsiString& segmentation);
  // The picture and sound name of a symbol code; "" for unknown codes.
  static AnsiString SymbolName(int code);
  // The file-name form of a letter ("ż" -> "zz"); other text unchanged.
  static AnsiString LetterToken(const AnsiString& letter);
  // One unit of a word's sound segmentation: a letter (one whole character), or the segment
  // marked with "_" (the practised sound) without its marker.
  struct WordUnit {
    AnsiString text;
    bool marked = false;
  };
  // The units of a segmentation such as "g,r,u,_sz,k,a,", in order: commas are skipped, every
  // other character is a letter of its own, and a "_" takes everything up to the next comma
  // (or the end) as one marked unit.
  static std::vector<WordUnit> WordUnits(const AnsiString& segmentation);
  // The tile names of a word's letters: LetterToken of each letter, the marked unit as the red
  // picture of the word's sound ("g", "r", "u", "sz_red", "k", "a").
  static std::vector<AnsiString> LetterTileNames(const AnsiString& segmentation);
  // The mask over a word's sound bits for a sound-group mask (0 outside 1..7).
  static uint16_t WordMask(int soundGroupMask);
  // The click handler of the task symbol and the model: the spoken instruction, asynchronously;
  // nothing when its file is missing or another sound plays.
  void PlayInstruction(TObject* Sender);
  // The file that PlayInstruction plays, without its ".snd".
  AnsiString InstructionSound() const;

  // ---- read by the game screen ----
  CStat& Stat() { return *stat; }
  const CStat& Stat() const { return *stat; }
  bool Solved() const { return solved; }
  const TRect& PlayArea() const { return playArea; }
  const AnsiString& Identifier() const { return identifier; }
  const CWybor& Settings() const { return settings; }
  int BackgroundVariant() const { return backgroundVariant; }
  CGraf* TaskSymbol() const { return taskSymbol.get(); }
  // The worker that Begin started, or null. The game screen stops, awaits and deletes it, then
  // clears it here.
  CWatek* FadeWorker() const { return fadeWorker; }
  void SetFadeWorker(CWatek* worker) { fadeWorker = worker; }

protected:
  // The board picture of the background variant for the screen mode, or null (no picture set).
  void LoadBoard(TBitmap* backgroundBitmap, TBitmap* displayBitmap, TBitmap* sceneBitmap);
  // Takes the vehicle off the board and draws it again at StartPosition (a new try).
  void PutVehicleAtStart();
  // The task symbol `name` ("mysl" or "sluch") from "Data\Res\", replacing any earlier one: left
  // edge at trunc(30 x scale), on the screen's bottom edge; a click plays the instruction, a
  // double click restarts. A picture that cannot be loaded: CBlad code 1, no symbol kept.
  void BuildTaskSymbol(const AnsiString& name);

  // The picture card of row `row` of the word table over the task symbol (build the symbol
  // first): 15 x scale right of and below the symbol's top-left corner, not styled, takeable,
  // hidden until Begin fades it in; a click plays the instruction, a double click restarts. A
  // picture that cannot be loaded: CBlad code 1.
  std::unique_ptr<CKarta> BuildPictureCard(int row);
  // Whether the vehicle, where it stands now, touches the card, shown or not yet shown.
  bool VehicleOnCard(const CKarta* card) const;

  TRect playArea{};
  TRect savedVehiclePosition{};
  CLudek* vehicle;
  int32_t backgroundVariant = 1;
  bool solved = false;
  TCanvas* display;
  TCanvas* background;
  TCanvas* scene;
  CWybor settings;
  std::unique_ptr<CGraf> taskSymbol;
  CExerciseOwner* owner;
  AnsiString identifier;
  std::unique_ptr<CStat> stat;
  CWatek* fadeWorker = nullptr;

private:
  void ChooseBackground();

  // Shared by every exercise of the run; never reset.
  static int32_t backgroundRun;
  static int32_t lastBackground;
};
