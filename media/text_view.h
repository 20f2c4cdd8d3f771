#pragma once
// Paged help and story texts. A text file is laid out once, when it is loaded: every word and
// picture gets its place on its page, and the view then only draws pages and turns them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "platform/graphics/image.h"
#include "platform/object.h"
#include "platform/stream.h"

namespace mx {

class TTextViewObject : public TObject {
  MX_TYPE(TTextViewObject, TObject)

public:
  int32_t x = 0, y = 0;  // virtual pixels

  virtual void Draw() {}
};

class TTextViewText : public TTextViewObject {
  MX_TYPE(TTextViewText, TTextViewObject)

public:
  std::string Text;  // one word with its delimiter
  int32_t color = 0;  // palette colour

  void Draw() override;
};

class TTextViewImage : public TTextViewObject {
  MX_TYPE(TTextViewImage, TTextViewObject)

public:
  Ref<TImage> Image;

  void Draw() override;
};

class TTextViewAnimation : public TTextViewImage {
  MX_TYPE(TTextViewAnimation, TTextViewImage)

public:
  int32_t Frame = 0, Frames = 0, LastDraw = 0;
  int32_t AnimDelay = 0;  // milliseconds a frame

  void Draw() override;
};

class TTextViewPage : public TObject {
  MX_TYPE(TTextViewPage, TObject)

public:
  std::vector<Ref<TTextViewObject>> Contents;  // drawn in this order
  // One entry per text line; pictures beside a line push its margins inwards.
  std::vector<int32_t> MarginLeft, MarginRight;

  TTextViewPage();
  void Draw();
  static void SkipWhitespaces(std::string_view line, size_t& pos);
  // Unsigned decimal digits (none gives 0) with one comma after them; saturates at the
  // largest int, so a digit string of any length is harmless.
  static int32_t ParseInt(std::string_view line, size_t& pos);
  // A colour code "^C" with one hexadecimal digit at pos; false leaves pos and color alone.
  static bool ParseColor(std::string_view line, size_t& pos, int32_t& color);
  // The characters from pos up to and including the next blank, hyphen or tab.
  static std::string ParseWord(std::string_view line, size_t& pos);
  void AdjustMargins(int32_t px, int32_t py, int32_t w, int32_t h);
  void PutText(const std::string& word, int32_t px, int32_t py, int32_t color);
  // The rest of a "^G" or "^A" line, after its two command characters.
  void ParseGraphic(std::string_view args);
  void ParseAnimation(std::string_view args);
  // Lays out the page's text lines; color is the running text colour, which codes change.
  void ParseLines(const std::vector<std::string>& lines, int32_t& color);

private:
  int32_t _Avail(int32_t n) const;
};

class TTextView : public TObject {
  MX_TYPE(TTextView, TObject)

public:
  std::vector<Ref<TTextViewPage>> Pages;
  Ref<TSettings> Settings;
  Ref<TImage> Img_Top, Img_Left, Img_Right, Img_Bottom, Img_Back;  // each possibly empty
  int32_t CurrentPage = 0;
  int32_t MaxPage = -1;  // index of the last page
  int32_t Color = 0;  // the running text colour while a file is laid out
  std::string ImageDir;

  void Init(const Ref<TSettings>& settings);
  // Source is a path or an open stream; name is the file's name in messages. On failure the
  // view holds no pages.
  virtual bool LoadFile(const TStreamSource& source, const std::string& name);
  void DrawBorder();
  // Refreshes only for a page that exists.
  void DrawPage(int32_t index);
  // The modal page loop; returns when the player leaves.
  virtual void ShowLoop(uint8_t fromStart);

protected:
  // Turns the page on the page keys, at most one page a frame.
  void _PageKeys();
  // The page loop; moreKeys, run after the page keys each frame, ends it by returning false.
  void _Loop(uint8_t fromStart, const std::function<bool()>& moreKeys);
  bool _SyntaxError(const std::string& name, const char* reason);
};

// The text viewer's view: F5 reads the file again, pictures included, for authors at work.
class TAdvancedTextView : public TTextView {
  MX_TYPE(TAdvancedTextView, TTextView)

public:
  std::string TextFileName;  // empty when the text came from a stream

  bool LoadFile(const TStreamSource& source, const std::string& name) override;
  void ShowLoop(uint8_t fromStart) override;
};

}  // namespace mx
