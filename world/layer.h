#pragma once
// One layer of a level: tile numbers or info values, column by column as the level file stores
// them. Reads outside the layer give 0 and writes there do nothing.
#include <cstdint>
#include <vector>

namespace mx {

struct TLayer {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<int32_t> Cells;  // column c, row r at c * Height + r

  static TLayer Zeros(int32_t width, int32_t height) {
    TLayer layer;
    layer.Width = width;
    layer.Height = height;
    layer.Cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return layer;
  }

  bool Empty() const { return Cells.empty(); }
  bool Contains(int32_t column, int32_t row) const {
    return column >= 0 && row >= 0 && column < Width && row < Height && _Index(column, row) < Cells.size();
  }
  int32_t Get(int32_t column, int32_t row) const { return Contains(column, row) ? Cells[_Index(column, row)] : 0; }
  void Set(int32_t column, int32_t row, int32_t value) {
    if (Contains(column, row)) Cells[_Index(column, row)] = value;
  }

private:
  size_t _Index(int32_t column, int32_t row) const {
    return static_cast<size_t>(column) * static_cast<size_t>(Height) + static_cast<size_t>(row);
  }
};

}  // namespace mx
