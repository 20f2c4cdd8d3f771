/*
 * Opens the display through one replaceable opener object. A request comes in through
 * StartGraphicsSafe, which checks it against the listed modes, may ask the player to take another
 * one, and hands the chosen values to StartGraphicsMode. That function does the actual opening,
 * reports it on standard output and in the log, and ends the program when no display comes up. It
 * can also be called directly, and then no question is asked.
 */
#include "core/graphics_start.h"

#include <cstdlib>
#include <vector>

#include "core/log.h"
#include "platform/display_modes.h"
#include "platform/graphics/draw.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

// The drawing layer opens every mode with the same options, so the flags stay unused.
class TDisplayOpener : public TGraphicsOpener {
public:
  Ref<TGraphics> Open(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t) override {
    return OpenGraphics(width, height, depth, hertz);
  }
  int32_t Width() override { return GraphicsWidth(); }
  int32_t Height() override { return GraphicsHeight(); }
  void Cls() override { mx::Cls(); }
  void Flip() override { mx::Flip(0); }
};

TDisplayOpener g_Display;
// Not null at any time, because SetGraphicsOpener swaps nullptr for g_Display; the calls below
// rely on that.
TGraphicsOpener* g_Opener = &g_Display;

// A later mode replaces the candidate only when it is at least as close in all four values,
// so ties go to the later mode.
bool AtLeastAsClose(const TGraphicsMode& wanted, const TGraphicsMode& m, const TGraphicsMode& c) {
  // Widened to 64 bits before subtracting, so extreme values cannot overflow.
  auto d = [](int a, int b) { return std::abs(static_cast<int64_t>(a) - b); };
  // The four distances are not added up. Wanting 800x600x32 with 640x480x32 as candidate,
  // 800x600x16 does not replace it at equal hertz: the size fits, but the depth is 16 off instead
  // of 0.
  return d(wanted.Width, m.Width) <= d(wanted.Width, c.Width) && d(wanted.Height, m.Height) <= d(wanted.Height, c.Height) &&
         d(wanted.Depth, m.Depth) <= d(wanted.Depth, c.Depth) && d(wanted.Hertz, m.Hertz) <= d(wanted.Hertz, c.Hertz);
}

// The list must not be empty, as front() needs an element. The result can depend on the list
// order, since a mode better in one value and worse in another leaves the candidate in place.
TGraphicsMode ClosestMode(const TGraphicsMode& wanted, const std::vector<TGraphicsMode>& modes) {
  TGraphicsMode best = modes.front();
  for (size_t i = 1; i < modes.size(); ++i)
    if (AtLeastAsClose(wanted, modes[i], best)) best = modes[i];
  return best;
}

std::string ModeText(int32_t width, int32_t height, int32_t depth, int32_t hertz) {
  return IntToText(width) + "," + IntToText(height) + "," + IntToText(depth) + "," + IntToText(hertz);
}

}  // namespace

void SetGraphicsOpener(TGraphicsOpener* opener) { g_Opener = opener ? opener : &g_Display; }

Ref<TGraphics> StartGraphicsSafe(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags) {
  if (depth == 0 || GraphicsModeExists(width, height, depth, hertz))
    return StartGraphicsMode(width, height, depth, hertz, flags);
  const std::vector<TGraphicsMode> modes = GraphicsModes();
  // Nothing listed leaves nothing to offer: the request is opened as it is.
  if (modes.empty()) return StartGraphicsMode(width, height, depth, hertz, flags);
  const TGraphicsMode m = ClosestMode({width, height, depth, hertz}, modes);
  const std::string question =
      "The graphics mode you selected is not fully supported by your system \nand could cause the game to crash.\n\n"
      "Would you like to switch to this supported mode: \n" +
      IntToText(m.Width) + "x" + IntToText(m.Height) + ", " + IntToText(m.Depth) + " bits, " + IntToText(m.Hertz) +
      " Hz\n\nPressing Abort will quit the game.";
  // Only 1 and 0 go on to open something; any other answer ends the program. Nothing is returned
  // after End, so End must not come back.
  switch (AskYesNoCancel(question, "Abort")) {
    case 1:
      return StartGraphicsMode(m.Width, m.Height, m.Depth, m.Hertz, flags);
    case 0:
      return StartGraphicsMode(width, height, depth, hertz, flags);
    default:
      LogLine("USER ABORT");
      End(1);
  }
}

Ref<TGraphics> StartGraphicsMode(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags) {
  // This only picks the wording; an unlisted mode is still tried.
  const bool supported = depth == 0 || GraphicsModeExists(width, height, depth, hertz);
  const std::string text = std::string(supported ? "Starting Graphics-Mode: (" : "Starting UNSUPPORTED Graphics-Mode: (") +
                           ModeText(width, height, depth, hertz) + ") ... ";
  // Written before opening, so the attempted mode is on record even if Open does not return.
  StdOut(text);
  LogText(text);
  Ref<TGraphics> graphics = g_Opener->Open(width, height, depth, hertz, flags);
  // Success is judged by the reported size, not by the returned reference, so a replacement opener
  // must report a nonzero width and height after Open.
  if (g_Opener->Width() == 0 || g_Opener->Height() == 0) {
    LogLine("ERROR");
    End(1);
  }
  LogLine("OK");
  StdOut("OK\n");
  // The flip shows the cleared buffer, and the second clear prepares the one drawn to next.
  g_Opener->Cls();
  g_Opener->Flip();
  g_Opener->Cls();
  return graphics;
}

}  // namespace mx
