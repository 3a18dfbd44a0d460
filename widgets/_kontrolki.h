// What the picture widgets share: the mouse filter (they take messages only while the
// application's active form is their parent), the repaint of their form, and the size suffix
// of the picture files and picture-library names.
#pragma once

#include "_ekran.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

// True when `control` has a parent and that parent is the active form.
inline bool ParentIsActiveForm(const TControl* control) {
  TWinControl* parent = control->GetParent();
  return parent && Screen && static_cast<TWinControl*>(Screen->ActiveForm) == parent;
}

// The form the control is on repaints now (nothing when it is on none).
inline void RepaintParentForm(const TControl* control) {
  if (TForm* form = control->ParentForm()) form->Repaint();
}

// "_s" for the small picture set, "_b" in every other mode.
inline AnsiString PictureSuffix() { return SmallPictureSet() ? "_s" : "_b"; }
