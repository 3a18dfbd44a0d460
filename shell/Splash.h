// The splash picture shown while the program starts; the about/help screen removes it.
#pragma once
#include <memory>

#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"

class TfmSplash : public TForm {
public:
  // Loads "Data\sph.xji" and takes its size; a missing or unreadable picture raises CBlad 1.
  explicit TfmSplash(TComponent* Owner);
  ~TfmSplash() override;

  void FormPaint(TObject* Sender);

private:
  std::unique_ptr<TJPEGImage> picture;
};

// The splash while it is on screen, else null.
extern TfmSplash* fmSplash;
