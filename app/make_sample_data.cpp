// Writes the sample game's tilesets and levels from their text descriptions with the engine's own
// writers: Tileset/<name>.cells gives the picture strip <name>.png, Tileset/<name>.ini (the
// tileset INI form) gives <name>.til, Levels/<name>.txt (a map drawn in characters) gives
// <name>.map. Usage: make_sample_data <sample folder> <data folder>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/path_manager.h"
#include "platform/files.h"
#include "platform/graphics/png.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "platform/text.h"
#include "world/level.h"
#include "world/tile_codes.h"
#include "world/tileset.h"

namespace mx {
namespace {

// Turns a folder of text descriptions into binary game data, in two passes that stop at the first
// error. ReadLines cuts a file into numbered lines, DrawCells and ReadLevelText build a picture or
// a level from them in memory, and MakeTilesets and MakeLevels save the results under the same
// base names. Problems travel as exceptions up to main, which prints them and sets the exit code.
// Tileset pictures have to be written before the tileset INI files are read, because loading an
// INI also loads its picture.
constexpr int CELL = 16;

struct TLine {
  int Number;
  std::string Text;
};

// The lines of a description without blank lines, comment lines (starting with "#") and
// trailing blanks; with trailingComments also without " #" to the end of a line. A level's map
// rows after "map" are kept as they are.
std::vector<TLine> ReadLines(const std::string& path, bool trailingComments) {
  // A missing file throws, while an empty one gives an empty list, which both callers refuse later
  // with their own messages.
  std::string bytes;
  if (!LoadBytes(path, bytes)) throw std::runtime_error(path + ": cannot be read");
  std::vector<TLine> lines;
  std::istringstream in(bytes);
  std::string line;
  bool inMap = false;
  // The count includes skipped lines, so an error message names the line as a text editor shows
  // it.
  for (int number = 1; std::getline(in, line); ++number) {
    // The carriage return goes first, so that in a file with Windows line ends a blank line counts
    // as empty and "map" still matches.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!inMap && (line.starts_with("#") || line.empty())) continue;
    // Without a " #" find gives npos, and substr then keeps the whole line.
    if (!inMap && trailingComments) line = line.substr(0, line.find(" #"));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) continue;
    // Set after the test above, so the "map" line itself is still treated as a keyword line. From
    // the next line on "#" no longer starts a comment and can serve as a tile character. Picture
    // descriptions never enter this state.
    inMap = inMap || (!trailingComments && line == "map");
    lines.push_back({number, line});
  }
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

[[noreturn]] void Fail(const std::string& path, const TLine& line, const std::string& what) {
  throw std::runtime_error(path + ":" + std::to_string(line.Number) + ": " + what);
}

// "columns N", "colour C RRGGBB", then "cell N" followed by 16 rows of 16 characters.
Ref<TPixmap> DrawCells(const std::string& path) {
  const std::vector<TLine> lines = ReadLines(path, true);
  std::map<char, uint32_t> palette;
  std::vector<std::vector<std::string>> cells;
  int columns = 0;
  for (const TLine& line : lines) {
    const std::vector<std::string> w = Words(line.Text);
    if (w[0] == "columns" && w.size() == 2) {
      columns = TextToInt(w[1]);
    } else if (w[0] == "colour" && w.size() == 3 && w[1].size() == 1) {
      // RRGGBB is written without a prefix, so "$" is put before it to have it read as
      // hexadecimal.
      palette[w[1][0]] = TextToInt("$" + w[2]);
    } else if (w[0] == "cell" && w.size() == 2) {
      // The number is checked against the cells read so far, so the first must be 0. Position in
      // the list then equals the cell number, which the placing below relies on.
      if (TextToInt(w[1]) != static_cast<int>(cells.size())) Fail(path, line, "cells must be numbered in order");
      cells.emplace_back();
    } else if (!cells.empty() && cells.back().size() < CELL && line.Text.size() == CELL) {
      cells.back().push_back(line.Text);
    } else {
      Fail(path, line, "unexpected line");
    }
  }
  // Refusing columns below 1 also keeps the divisions below from dividing by zero.
  if (columns < 1 || cells.empty()) throw std::runtime_error(path + ": needs columns and cells");
  // Rounds up so that a partly filled last row gets its space: 10 cells in 4 columns give (10 + 3)
  // / 4 = 3 rows. The unused places stay opaque black.
  const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
  Ref<TPixmap> picture = TPixmap::Create(columns * CELL, rows * CELL, PF_RGBA8888, OPAQUE_BLACK);
  for (size_t i = 0; i < cells.size(); ++i) {
    // A following "cell" line can end a cell early, so the row count is checked here, before the
    // rows are indexed.
    if (cells[i].size() != CELL) throw std::runtime_error(path + ": cell " + std::to_string(i) + " is not 16 rows");
    // Evaluated from left to right: with 4 columns cell 6 lands at left 6 % 4 * 16 = 32 and top 6
    // / 4 * 16 = 16.
    const int left = static_cast<int>(i) % columns * CELL, top = static_cast<int>(i) / columns * CELL;
    for (int y = 0; y < CELL; ++y)
      for (int x = 0; x < CELL; ++x) {
        const auto colour = palette.find(cells[i][static_cast<size_t>(y)][static_cast<size_t>(x)]);
        if (colour == palette.end()) throw std::runtime_error(path + ": cell " + std::to_string(i) + " has an unknown colour");
        // The palette holds only red, green and blue, so full alpha is added here.
        picture->WritePixel(left + x, top + y, OPAQUE_BLACK | colour->second);
      }
  }
  return picture;
}

// Keywords (title, tileset, background, music, scroll, start, tile, link), then "map" and the
// rows of the map, one character per cell.
Ref<TLevel> ReadLevelText(const std::string& path) {
  const std::vector<TLine> lines = ReadLines(path, false);
  Ref<TLevel> level = TLevel::Create();
  std::map<char, std::vector<int32_t>> legend;  // level, background, foreground tile
  std::vector<std::vector<int32_t>> links;      // switch column, row, target column, row
  std::vector<std::string> rows;
  bool inMap = false;
  for (const TLine& line : lines) {
    if (inMap) {
      rows.push_back(line.Text);
      continue;
    }
    const std::vector<std::string> w = Words(line.Text);
    // Takes the rest of the line instead of the second word, so a title or file name may contain
    // blanks.
    const std::string value = w.size() > 1 ? Trim(line.Text.substr(w[0].size())) : "";
    if (w[0] == "map") {
      inMap = true;
    } else if (w[0] == "title") {
      level->Title = value;
    } else if (w[0] == "tileset") {
      level->Tileset = value;
    } else if (w[0] == "background") {
      level->Background = value;
    } else if (w[0] == "music") {
      level->Music = value;
    } else if (w[0] == "scroll" && w.size() == 3) {
      level->ScrollX = static_cast<uint8_t>(TextToInt(w[1]));
      level->ScrollY = static_cast<uint8_t>(TextToInt(w[2]));
    } else if (w[0] == "start" && w.size() == 3) {
      level->ZoltX = TextToInt(w[1]);
      level->ZoltY = TextToInt(w[2]);
    } else if (w[0] == "tile" && w.size() >= 3 && w.size() <= 5 && w[1].size() == 1) {
      // The pattern asks for at least one tile number, so every legend entry has an element 0 for
      // the map loop below.
      std::vector<int32_t>& tiles = legend[w[1][0]];
      for (size_t i = 2; i < w.size(); ++i) tiles.push_back(TextToInt(w[i]));
    } else if (w[0] == "link" && w.size() == 5) {
      links.push_back({TextToInt(w[1]), TextToInt(w[2]), TextToInt(w[3]), TextToInt(w[4])});
    } else {
      Fail(path, line, "unexpected line");
    }
  }
  if (rows.empty()) throw std::runtime_error(path + ": no map");
  // The first row sets the width, and each row is checked against it before its cells are read.
  level->MapWidth = static_cast<int32_t>(rows[0].size());
  level->MapHeight = static_cast<int32_t>(rows.size());
  // All layers get the full size and zeros first, since the loop below writes background and
  // foreground only where the legend names them. "tile g 5 2" sets level tile 5 and background 2
  // and leaves the foreground at 0.
  for (TLayer* layer : level->GetLayers()) *layer = TLayer::Zeros(level->MapWidth, level->MapHeight);
  for (int32_t r = 0; r < level->MapHeight; ++r) {
    if (static_cast<int32_t>(rows[r].size()) != level->MapWidth)
      throw std::runtime_error(path + ": map row " + std::to_string(r) + " differs in width");
    for (int32_t c = 0; c < level->MapWidth; ++c) {
      const auto tiles = legend.find(rows[r][static_cast<size_t>(c)]);
      if (tiles == legend.end()) throw std::runtime_error(path + ": map row " + std::to_string(r) + " has an unknown tile");
      level->LevelMap.Set(c, r, tiles->second[0]);
      if (tiles->second.size() > 1) level->BackgroundMap.Set(c, r, tiles->second[1]);
      if (tiles->second.size() > 2) level->LevelOverMap.Set(c, r, tiles->second[2]);
    }
  }
  // A switch's links run down its column of the info layer, from its own cell on.
  std::map<std::pair<int32_t, int32_t>, int32_t> nextRow;
  for (const auto& link : links) {
    // try_emplace stores the switch's own row only the first time and afterwards returns the
    // stored row. Two links of the switch at column 3, row 4 therefore go to rows 4 and 5 of
    // column 3, in file order.
    int32_t& row = nextRow.try_emplace({link[0], link[1]}, link[1]).first->second;
    level->InfoLayer.Set(link[0], row++, MakeTileLink(link[2], link[3]));
  }
  return level;
}

std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext) {
  std::vector<std::string> names;
  for (const std::string& name : ReadDir(folder))
    if (SameText(ExtractExt(name), ext)) names.push_back(StripExt(name));
  return names;
}

// The first loop writes the pictures and the second reads the INI files, whose pictures are looked
// up through the data path set in main. Swapping the loops would leave a fresh data folder without
// the pictures the INI files need.
void MakeTilesets(const std::string& sample, const std::string& data) {
  const std::string from = sample + "/Tileset", to = data + "/Tileset";
  CreateDir(to);
  for (const std::string& name : FilesWithExtension(from, "cells"))
    if (!SavePixmapPNG(*DrawCells(from + "/" + name + ".cells"), to + "/" + name + ".png", 9))
      throw std::runtime_error(to + "/" + name + ".png: cannot be written");
  for (const std::string& name : FilesWithExtension(from, "ini")) {
    Ref<TTileSet> set = New<TTileSet>();
    set->LoadTilesetIni(from + "/" + name + ".ini");
    // A tileset without cells is taken as the sign that its picture was not found, and is refused
    // before an unusable file is saved.
    if (set->TileCells == 0) throw std::runtime_error(from + "/" + name + ".ini: its picture did not load");
    if (!set->SaveTileset(to + "/" + name + ".til")) throw std::runtime_error(to + "/" + name + ".til: cannot be written");
  }
}

void MakeLevels(const std::string& sample, const std::string& data) {
  const std::string from = sample + "/Levels", to = data + "/Levels";
  CreateDir(to);
  for (const std::string& name : FilesWithExtension(from, "txt"))
    if (!ReadLevelText(from + "/" + name + ".txt")->SaveLevel(to + "/" + name + ".map", ALL_LAYERS, 1))
      throw std::runtime_error(to + "/" + name + ".map: cannot be written");
}

}  // namespace
}  // namespace mx

int main(int argc, char** argv) {
  // AppArgs leaves out the program name, so index 0 is the sample folder and exactly two entries
  // are expected.
  mx::SetAppArgs(argc, argv);
  if (mx::AppArgs().size() != 2) {
    mx::StdErr("usage: make_sample_data <sample folder> <data folder>\n");
    return 2;
  }
  const std::string sample = mx::AppArgs()[0], data = mx::AppArgs()[1];
  // The tileset picture is found the way the game finds it, through the data paths.
  mx::PathManager.AddPath(data);
  // The first failure ends the run with code 1, and files written before it stay in the data
  // folder. Code 2 is kept for wrong usage.
  try {
    mx::MakeTilesets(sample, data);
    mx::MakeLevels(sample, data);
  } catch (const std::exception& e) {
    mx::StdErr(std::string("make_sample_data: ") + e.what() + "\n");
    return 1;
  }
  return 0;
}
