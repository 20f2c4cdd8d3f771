#pragma once
// Fonts: a chain of loaders turns a file or stream into a TFont, a set of TGlyphs that a
// TImageFont draws. The chain starts with the TrueType loader; a loader added later is
// asked first.
#include <string>

#include "platform/graphics/pixmap.h"
#include "platform/stream.h"

namespace mx {

// Font styles.
constexpr int BOLDFONT = 1;
constexpr int ITALICFONT = 2;
constexpr int SMOOTHFONT = 4;  // anti-aliased glyphs, scaled smoothly

class TGlyph : public TObject {
  MX_TYPE(TGlyph, TObject)

public:
  // The glyph's picture, or none for a glyph that draws nothing.
  virtual Ref<TPixmap> Pixels() const = 0;
  // How far the pen moves after the glyph.
  virtual float Advance() const = 0;
  // Where the picture lies relative to the pen at the top of the line.
  virtual void GetRect(int& x, int& y, int& width, int& height) const = 0;
};

// A glyph whose values are fixed when it is made.
class TBitmapGlyph : public TGlyph {
public:
  TBitmapGlyph(Ref<TPixmap> pixels, float advance, int x, int y)
      : _Pixels(std::move(pixels)), _Advance(advance), _X(x), _Y(y) {}
  Ref<TPixmap> Pixels() const override { return _Pixels; }
  float Advance() const override { return _Advance; }
  void GetRect(int& x, int& y, int& width, int& height) const override {
    x = _X;
    y = _Y;
    width = _Pixels ? _Pixels->Width() : 0;
    height = _Pixels ? _Pixels->Height() : 0;
  }

private:
  Ref<TPixmap> _Pixels;
  float _Advance;
  int _X, _Y;
};

class TFont : public TObject {
  MX_TYPE(TFont, TObject)

public:
  virtual int Style() const = 0;
  // The line height in pixels.
  virtual int Height() const = 0;
  virtual int CountGlyphs() const = 0;
  // The glyph of a character, -1 for none.
  virtual int CharToGlyph(int c) const = 0;
  // None for an index outside 0 to CountGlyphs() - 1.
  virtual Ref<TGlyph> LoadGlyph(int index) = 0;
};

class TFontLoader : public TObject {
  MX_TYPE(TFontLoader, TObject)

public:
  // None lets the next loader try the same source.
  virtual Ref<TFont> LoadFont(const TStreamSource& source, float size, int style) = 0;
};

// Puts the loader at the head of the chain.
void AddFontLoader(Ref<TFontLoader> loader);
// The first font a loader of the chain makes of the source, or none.
Ref<TFont> LoadFont(const TStreamSource& source, float size, int style);

}  // namespace mx
