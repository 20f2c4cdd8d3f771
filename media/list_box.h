#pragma once
// A scrolling list of text entries, and the combo box: the same list shown closed as the
// selected line. Focus takes the keyboard until Enter, Tab or Escape.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object.h"

namespace mx {

class TListBox : public TObject {
  MX_TYPE(TListBox, TObject)

public:
  std::vector<std::string> items;
  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t TopItem = 0;
  int32_t SelItem = 0;
  int32_t MaxLines = 0;  // visible entries
  int32_t ItemCount = 0;
  int32_t CellH = 0;
  int32_t Change = 0;  // set by every navigation key of Focus

  static Ref<TListBox> Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cellH);
  void SetItems(const std::vector<std::string>& list);
  // Change, which it clears.
  int32_t Changed();
  virtual void Draw(bool focused);
  // Empty without a selected entry.
  std::string GetSelected() const;
  // 13 Enter, 9 Tab or 27 Escape, which puts back the selection on entry.
  int32_t Focus();

protected:
  void _Init(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cellH);

private:
  int32_t _FocusKey(int32_t entry);
  void _Select(int32_t item);
  void _FollowUp();
  void _FollowDown();
};

class TComboBox : public TListBox {
  MX_TYPE(TComboBox, TListBox)

public:
  static Ref<TComboBox> Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cellH);
  // Open it is the list; closed, the selected entry in a one-line frame.
  void Draw(bool open) override;
  std::string GetText() const;
};

}  // namespace mx
