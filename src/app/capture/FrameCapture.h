#pragma once
// Reads back what the renderer drew into the window's back buffer.

#include "app/capture/PngFile.h"

namespace qf::app {

/// The back buffer's pixels (px), top row first; call before the buffers are swapped.
RgbImage captureBackBuffer(int width, int height);

}  // namespace qf::app
