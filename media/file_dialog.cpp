/*
 * Runs a modal file chooser and the listing and shortening that feed it. OpenFileDialog reads a
 * folder into entries, gives their shown names to a list box and waits in the box's Focus. The
 * box's SelItem then leads back into entries, either to a folder, which is read next, or to the
 * file that is returned. Entries and box must change together, or the index would name the wrong
 * entry. One picture of the window, grabbed at the start, lies under each redraw.
 */
#include "media/file_dialog.h"

#include <algorithm>

#include "core/global_consts.h"
#include "media/list_box.h"
#include "media/renderer.h"
#include "media/truncate.h"
#include "media/widget_drawing.h"
#include "platform/files.h"
#include "platform/graphics/draw.h"
#include "platform/input.h"
#include "platform/text.h"

namespace mx {

namespace {

// The literal is split because a hex escape takes in all hex digits that follow it, and the two
// letters F would become part of the number.
const char* const TITLE = "DATEI \xD6" "FFNEN";
const char* const HEADING = "Inhalt von \"";
// Animate's factors 22 and 16 are a tenth of these sizes, and the list of 210 by 140 is placed to
// fit inside them, so they change together.
constexpr int32_t DIALOG_W = 220, DIALOG_H = 160;

struct TEntry {
  std::string Shown;  // folders in upper case
  std::string Name;   // as the file system spells it
  bool Folder = false;
};

// A root such as "/" already ends in a slash and gets no second one. An empty folder would give
// "/name", a path from the root, so ReadEntries passes "." instead.
std::string Join(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The dialog opens the real names: on a case-sensitive file system the upper-cased folder
// names that are shown would lead nowhere.
std::vector<TEntry> ReadEntries(const std::string& folder, const std::vector<std::string>& filter, bool filesOnly) {
  const std::vector<std::string> names = ReadDir(folder);
  std::vector<TEntry> folders, files;
  // The parent entry goes in by hand and first, so a folder without contents still offers a way
  // up.
  if (!filesOnly && FileType(folder.empty() ? "." : folder) == FILETYPE_DIR) folders.push_back({"..", "..", true});
  for (const std::string& name : names) {
    const FileKind kind = FileType(Join(folder.empty() ? "." : folder, name));
    // With filesOnly a folder fails this test and the next one too, so it is dropped. Anything
    // that is neither folder nor file is dropped as well.
    if (kind == FILETYPE_DIR && !filesOnly)
      folders.push_back({Upper(name), name, true});
    else if (kind == FILETYPE_FILE && ExtensionMatches(ExtractExt(name), filter))
      files.push_back({name, name, false});
  }
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

// Keeps order and count, so an index into the box's items is also an index into entries.
std::vector<std::string> Shown(const std::vector<TEntry>& entries) {
  std::vector<std::string> shown;
  for (const TEntry& e : entries) shown.push_back(e.Shown);
  return shown;
}

int32_t Width(const std::string& text) { return TextWidth(text); }

// The grabbed picture goes down first and wipes the previous frame, which matters when the window
// shrinks.
void DrawFrame(const Ref<TImage>& back, float x, float y, float w, float h) {
  DrawGrabbedWindow(back);
  Renderer->DrawWindow(x, y, w, h);
  Renderer->Refresh();
}

// Eleven frames grow or shrink the window about its centre. At i = 0 it is empty at (x + 110, y +
// 80), at i = 5 it is 110 by 80 at (x + 55, y + 40), and at i = 10 it has its full size at (x, y).
void Animate(const Ref<TImage>& back, int32_t x, int32_t y, bool grow) {
  for (int32_t step = 0; step <= 10; ++step) {
    const int32_t i = grow ? step : 10 - step;
    DrawFrame(back, static_cast<float>(x - 11 * i + 110), static_cast<float>(y - 8 * i + 80),
              static_cast<float>(22 * i), static_cast<float>(16 * i));
  }
}

}  // namespace

std::vector<std::string> ListDirectory(const std::string& folder, const std::vector<std::string>& filter,
                                       bool filesOnly) {
  return Shown(ReadEntries(folder, filter, filesOnly));
}

// Whole strings are compared, so a filter entry must have the same form as the result of
// ExtractExt.
bool ExtensionMatches(const std::string& extension, const std::vector<std::string>& filter) {
  if (filter.empty()) return true;
  const std::string ext = Upper(extension);
  return std::any_of(filter.begin(), filter.end(), [&](const std::string& f) { return Upper(f) == ext; });
}

std::string GetRootDir(const std::string& path) {
  std::string dir = AbsolutePath(path);
  // Each step shortens the path, so the climb ends within its length.
  for (size_t guard = dir.size() + 1; guard > 0; --guard) {
    std::string up = AbsolutePath(dir + "/..");
    // At the root, going up leads to the same path, and that ends the climb.
    if (Upper(up) == Upper(dir)) break;
    dir = std::move(up);
  }
  return dir;
}

// The dots take the place of the last two characters that fit: if 8 fit, 6 are kept. If no more
// than 2 fit, "..." stands alone.
std::string ShortenText(const std::string& text, int32_t maxWidth) {
  if (Width(text) <= maxWidth) return text;
  size_t fit = 0;
  while (fit < text.size() && Width(text.substr(0, fit + 1)) <= maxWidth) ++fit;
  return text.substr(0, fit >= 2 ? fit - 2 : 0) + "...";
}

std::string ShortenPath(const std::string& path, int32_t maxWidth) {
  const std::string full = AbsolutePath(path);
  if (Width(full) <= maxWidth) return path;
  const std::string head = GetRootDir(path) + ".../";
  // substr throws when its start lies beyond the end, so a path too short for that gets an empty
  // tail.
  std::string tail = head.size() - 1 < full.size() ? full.substr(head.size() - 1) : std::string();
  const int32_t available = maxWidth - Width(head);
  // Drops leading folders one at a time, "Data/Maps" becoming "Maps", until the rest fits. A last
  // name that is still too wide is cut by ShortenText.
  while (Width(tail) > available) {
    const size_t slash = tail.find('/');
    if (slash == std::string::npos) {
      // Cut once: a width too small for even "..." would never be reached.
      tail = ShortenText(tail, available);
      break;
    }
    tail.erase(0, slash + 1);
  }
  return head + tail;
}

std::string OpenFileDialog(const std::string& startPath, bool animate) {
  if (!Renderer) return {};
  TRenderer& r = *Renderer;
  // A virtual screen of 320 by 200 gives x = 50 and y = 20.
  const int32_t x = Int((r.Width - DIALOG_W) / 2), y = Int((r.Height - DIALOG_H) / 2);
  std::string folder = AbsolutePath(startPath);
  // Climbs to the nearest existing folder, so a start path that names a file or a deleted folder
  // still opens. The loop ends when ExtractDir no longer shortens the path.
  while (!folder.empty() && FileType(folder) != FILETYPE_DIR) {
    const std::string parent = ExtractDir(folder);
    if (parent == folder) break;
    folder = parent;
  }
  const Ref<TImage> back = GrabWholeWindow();
  const TColorSaver colour;
  if (animate) Animate(back, x, y, true);

  Ref<TListBox> list = TListBox::Create(x + 5, y + 16, 210, 140, 10);
  std::vector<TEntry> entries = ReadEntries(folder, {}, false);
  list->SetItems(Shown(entries));
  // What the fixed words of the heading leave for the path: if they are 90 wide, 210 - 90 - 4 =
  // 116.
  const int32_t headingRoom = 210 - Width(std::string(HEADING) + "\":") - 4;
  std::string result;
  for (;;) {
    DrawGrabbedWindow(back);
    r.DrawTitledWindow(TITLE, static_cast<float>(x), static_cast<float>(y), DIALOG_W, DIALOG_H);
    r.SetColor16(GlobalConsts->WIN_TEXTCOLOR);
    r.DrawTxt(HEADING + ShortenPath(folder, headingRoom) + "\":", static_cast<float>(x + 2), static_cast<float>(y + 2),
              0);
    colour.Restore();
    list->Draw(true);
    // The dialog must be drawn completely by now, because Focus grabs the window as its own
    // background.
    const int32_t key = list->Focus();
    if (key == KEY_ESCAPE) break;
    const int32_t sel = list->SelItem;
    // Tab also ends Focus but chooses nothing, so the dialog is redrawn and the box takes the
    // keyboard again with its selection kept. The range check covers an empty list, where SelItem
    // is still 0.
    if (key != KEY_ENTER || sel < 0 || sel >= static_cast<int32_t>(entries.size())) continue;
    if (!entries[sel].Folder) {
      result = Join(folder, entries[sel].Name);
      break;
    }
    // AbsolutePath resolves the "..", so climbing shortens the path instead of adding to it.
    folder = AbsolutePath(Join(folder, entries[sel].Name));
    entries = ReadEntries(folder, {}, false);
    list->SetItems(Shown(entries));
  }
  if (animate) Animate(back, x, y, false);
  return result;
}

}  // namespace mx
