// Appending to the records of platform/headless/records.h (inside the layer only).
#pragma once
#include "platform/headless/records.h"

namespace platform::records {

void Add(test::SoundRecord r);
void Add(test::MciRecord r);
void Add(test::ShellRecord r);

}  // namespace platform::records
