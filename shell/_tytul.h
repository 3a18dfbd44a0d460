// The product title: the caption of every form, the application's title and the name of the
// single-copy lock.
#pragma once

inline constexpr const char* kProductTitle = "Zelmira Cz.I Demo";
