// The game: the game screen with its exercise factory, the start of the game and the commands
// that move the child through it (forward, back, stop).
#pragma once
#include <cstdint>
#include <memory>
#include <set>

#include "Gra.h"
#include "exercises/_cwybor.h"

class CSuperSchemat;

// Shown when no exercise can be built for the game's settings; the game screen then closes.
inline constexpr const char* kNoExerciseText = "Nie można przygotować zadania\ndla wybranych ustawień";

class CGra : public TfmGry {
public:
  // The game screen for a copy of the settings: 5, 10 or 15 empty slots for the amount 1, 2, 4.
  CGra(TComponent* Owner, CWybor settings);
  ~CGra() override;

  // Draws the number of the next exercise from the level's row (the row of the level below for
  // the first exercise of a game) and builds its type; null when the number is refused for the
  // sound groups, its type is not available, or the build failed (the error is shown).
  std::unique_ptr<CSuperSchemat> CreateExercise(bool first);
  // Brings up the first exercise when the screen is first shown.
  void Start() override;
  void A_DalejExecute(TObject* Sender) override;
  void A_WsteczExecute(TObject* Sender) override;
  void A_StopExecute(TObject* Sender) override;
  // The five buttons and the score, into the display surface.
  void RedrawButtons();

  int32_t LastType() const { return lastType; }
  int32_t BeforeLastType() const { return beforeLastType; }
  // What the last CreateExercise did with its number.
  enum class Outcome { Built, Refused, Failed };
  Outcome LastOutcome() const { return lastOutcome; }
  int LastDrawn() const { return lastDrawn; }

  // Failed builds of one number after which an asking passes that number over.
  static constexpr int kMaxFailedBuilds = 2;

protected:
  // The first exercise of the game: the factory's draw; a test puts in one of its own.
  virtual std::unique_ptr<CSuperSchemat> FirstExercise();

private:
  // Asks the factory until it builds an exercise; gives up (with a message) only when every
  // number the draw can give has been refused or has failed kMaxFailedBuilds times.
  std::unique_ptr<CSuperSchemat> NextExercise(bool first);
  // The level of the row a draw uses, and the size of that row's draw.
  int16_t DrawLevel(bool first) const;
  // The type of number r in the row of `level`, built with the settings as they are now; null
  // when it is refused for the mask or not available.
  std::unique_ptr<CSuperSchemat> Build(int16_t level, int r);
  // Parks the exercise on screen before the child moves to another one.
  void LeaveCurrent();
  // Gives the game up after an error: nothing of the failed exercise stays in use.
  void Abandon(int slot);

  Outcome lastOutcome = Outcome::Refused;
  // Numbers the draw skips while NextExercise asks: refused, or failed too often.
  std::set<int> passedOver;
  int lastDrawn = 0;
  bool stopping = false;
};
