// How the program keeps the memory it frees. The screens draw into images
// of the window's size (the face, the image kept for the next keystroke, the
// window's own backing store: some 8 MB each at 1920 x 1080), and a screen
// that replaces another frees them while the next one makes its own. By
// default the C library hands such blocks back to the system as they are
// freed and takes fresh ones for the next screen, each of whose pages costs
// a fault when it is first written; opening a screen at full screen spent
// more time on that than on drawing.
#pragma once

namespace tavix {

// Blocks of up to kLargestKeptBlock bytes come from the heap and stay with
// the program when freed, up to kKeptFreeMemory bytes, for the next screen to
// use; larger blocks (a picture decoded whole) go back to the system at once.
inline constexpr int kLargestKeptBlock = 32 * 1024 * 1024;
inline constexpr int kKeptFreeMemory = 64 * 1024 * 1024;

// Sets that policy; called once at start-up, before the first window. Does
// nothing where the C library has no such settings.
void KeepFreedScreenMemory();

}  // namespace tavix
