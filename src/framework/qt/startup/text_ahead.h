// A window's first paint draws each glyph of its text for the first time, and loading,
// hinting and rasterizing them costs more than the rest of that paint. Drawn ahead, while the
// window manager frames the window just shown, the first paint finds the glyphs cached.
#pragma once

namespace framework {
struct PlatformWindow;
}

namespace framework::qt {

// Draws the text of every control of `window`, in the control's font and at the window's
// resolution, into a picture nobody sees. The window and its controls get no event from it.
void DrawTextAhead(const PlatformWindow& window);

}  // namespace framework::qt
