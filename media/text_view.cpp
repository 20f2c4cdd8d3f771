/*
 * Loads paged help and story files, draws the frame and the current page, and runs the modal loop
 * that turns pages. LoadFile sorts the file's lines by their first two characters: pictures and
 * animations go to the page at once, while text lines are collected and laid out when the page
 * ends, so a picture moves text aside even from further down the file. A load fills Pages and sets
 * MaxPage, which drawing and the loop use as their bounds.
 */
#include "media/text_view.h"

#include <algorithm>
#include <functional>

#include "core/global_consts.h"
#include "core/input_handler.h"
#include "core/key_repeat.h"
#include "core/log.h"
#include "media/renderer.h"
#include "media/resource_manager.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

namespace {

constexpr int KEY_PAGE_UP = 33, KEY_PAGE_DOWN = 34, KEY_F5 = 116;

std::string Q(const std::string& s) { return "\"" + s + "\""; }

Ref<TImage> CachedImage(const std::string& name) {
  return name.empty() || !ResMan ? nullptr : ResMan->GetImage(name);
}

}  // namespace

const TTypeId& TTextViewObject::StaticType() {
  static const TTypeId& type = DefineType<TTextViewObject>().MX_FIELD(x).MX_FIELD(y).MX_METHOD(Draw);
  return type;
}

const TTypeId& TTextViewText::StaticType() {
  static const TTypeId& type = DefineType<TTextViewText>().MX_FIELD(Text).MX_FIELD(color);
  return type;
}

const TTypeId& TTextViewImage::StaticType() {
  static const TTypeId& type = DefineType<TTextViewImage>().MX_FIELD(Image);
  return type;
}

const TTypeId& TTextViewAnimation::StaticType() {
  static const TTypeId& type = DefineType<TTextViewAnimation>()
                                   .MX_FIELD(Frame)
                                   .MX_FIELD(Frames)
                                   .MX_FIELD(LastDraw)
                                   .MX_FIELD(AnimDelay);
  return type;
}

const TTypeId& TTextViewPage::StaticType() {
  static const TTypeId& type = DefineType<TTextViewPage>()
                                   .MX_FIELD(Contents)
                                   .MX_FIELD(MarginLeft)
                                   .MX_FIELD(MarginRight)
                                   .MX_METHOD(Draw)
                                   .MX_METHOD(AdjustMargins)
                                   .MX_METHOD(PutText);
  return type;
}

const TTypeId& TTextView::StaticType() {
  static const TTypeId& type = DefineType<TTextView>()
                                   .MX_FIELD(Pages)
                                   .MX_FIELD(Settings)
                                   .MX_FIELD(Img_Top)
                                   .MX_FIELD(Img_Left)
                                   .MX_FIELD(Img_Right)
                                   .MX_FIELD(Img_Bottom)
                                   .MX_FIELD(Img_Back)
                                   .MX_FIELD(CurrentPage)
                                   .MX_FIELD(MaxPage)
                                   .MX_FIELD(Color)
                                   .MX_FIELD(ImageDir)
                                   .MX_METHOD(Init)
                                   .MX_METHOD(DrawBorder)
                                   .MX_METHOD(DrawPage)
                                   .MX_METHOD(ShowLoop);
  return type;
}

const TTypeId& TAdvancedTextView::StaticType() {
  static const TTypeId& type = DefineType<TAdvancedTextView>().MX_FIELD(TextFileName);
  return type;
}

void TTextView::Init(const Ref<TSettings>& settings) {
  Settings = settings;
  Img_Top = CachedImage("Graphics/Help/help_border_top.png");
  Img_Left = CachedImage("Graphics/Help/help_border_left.png");
  Img_Right = CachedImage("Graphics/Help/help_border_right.png");
  const TLanguage* language = settings ? settings->Language.Get() : nullptr;
  Img_Bottom = language ? CachedImage(language->TextBottomImage) : nullptr;
  Img_Back = language ? CachedImage(language->TextBackgroundImage) : nullptr;
}

// Returns false on every path so that LoadFile can report and leave in one statement.
bool TTextView::_SyntaxError(const std::string& name, const char* reason) {
  if (Renderer) Renderer->ShowMsg("Syntax error in " + Q(StripDir(name)), 1);
  LogLine("Syntax error in " + Q(name) + reason);
  return false;
}

bool TTextView::LoadFile(const TStreamSource& source, const std::string& name) {
  Color = GlobalConsts->TXV_TEXTCOLOR;
  // Emptied before the read, so an unreadable file or a syntax error leaves no pages rather than
  // the previous text.
  Pages.clear();
  MaxPage = -1;
  const Ref<TStream> in = ReadStream(source);
  if (!in) return false;
  std::vector<Ref<TTextViewPage>> pages;
  std::vector<std::string> lines;
  bool ended = false;
  while (!in->Eof()) {
    const std::string line = in->ReadLine();
    const std::string kind = Upper(std::string_view(line).substr(0, 2));
    if (kind == "^P" || kind == "^E") {
      // The previous page is laid out now that its pictures have all set their margins. Color is
      // passed by reference, so a colour chosen on one page still holds on the next.
      if (!pages.empty()) pages.back()->ParseLines(lines, Color);
      lines.clear();
      if (kind == "^E") {
        ended = true;
        break;
      }
      pages.push_back(New<TTextViewPage>());
    } else if (kind == "^G" || kind == "^A") {
      const bool picture = kind == "^G";
      if (pages.empty())
        return _SyntaxError(name, picture ? ": Image before start of first page" : ": Animation before start of first page");
      const std::string_view args = std::string_view(line).substr(2);
      picture ? pages.back()->ParseGraphic(args) : pages.back()->ParseAnimation(args);
    } else if (kind == "^/") {
      continue;
    } else {
      if (pages.empty()) return _SyntaxError(name, ": Text before start of first page");
      lines.push_back(line);
    }
  }
  // Without ^E the last page still has its collected lines waiting; they are laid out here instead
  // of being lost.
  if (!ended && !pages.empty()) {
    LogLine("WARNING: Syntax error in " + Q(name) + ": No ^E to terminate file");
    pages.back()->ParseLines(lines, Color);
  }
  Pages = std::move(pages);
  // Three pages give 2 and none gives -1, although the load still returns true. Callers must
  // therefore check MaxPage as well as the result.
  MaxPage = static_cast<int32_t>(Pages.size()) - 1;
  return true;
}

void TTextView::DrawBorder() {
  TRenderer& r = *Renderer;
  r.Clear();
  r.SetColor16(GlobalConsts->TXV_BACKCOLOR);
  r.DrawRec(0, 0, r.Width, r.Height);
  r.SetColorValue(0xFFFFFF);
  const float w = GlobalConsts->GR_WIDTH, h = GlobalConsts->GR_HEIGHT;
  if (Img_Back) r.DrawImg(Img_Back, 0, 0, 0);
  if (Img_Top) r.DrawImg(Img_Top, 0, 0, 0);
  if (Img_Left) r.DrawImg(Img_Left, 0, 8, 0);
  if (Img_Right) r.DrawImg(Img_Right, w - static_cast<float>(Img_Right->Width), 8, 0);
  if (Img_Bottom) r.DrawImg(Img_Bottom, 8, h - static_cast<float>(Img_Bottom->Height), 0);
}

void TTextView::DrawPage(int32_t index) {
  DrawBorder();
  if (index < 0 || index > MaxPage) return;
  TRenderer& r = *Renderer;
  Pages[static_cast<size_t>(index)]->Draw();
  const TGlobalConsts& c = *GlobalConsts;
  const int32_t previous = r.GetColorValue();
  r.SetColor16(c.TXV_PAGENUM_COLOR);
  // Readers count from 1: index 0 of a view with MaxPage 4 fills %p with 1 and %m with 5.
  const std::string number =
      Replace(Replace(c.TXV_PAGENUM_FORMAT, "%p", IntToText(index + 1)), "%m", IntToText(MaxPage + 1));
  r.DrawTxtRight(number, static_cast<float>(c.TXV_PAGENUM_X), static_cast<float>(c.TXV_PAGENUM_Y), 0);
  r.SetColorValue(previous);
  r.Refresh();
}

void TTextView::_PageKeys() {
  TInputHandler& input = *InputHandler;
  // Going back is tested first, so it wins when both directions are asked for in one frame. The
  // ends do not wrap.
  if (input.MoveLeft() || input.MoveUp() || KeyRepeatHit(KEY_PAGE_UP, KEY_REPEAT_DELAY, KEY_REPEAT_STEP)) {
    if (CurrentPage > 0) --CurrentPage;
  } else if (input.MoveRight() || input.MoveDown() || KeyRepeatHit(KEY_PAGE_DOWN, KEY_REPEAT_DELAY, KEY_REPEAT_STEP)) {
    if (CurrentPage < MaxPage) ++CurrentPage;
  }
}

void TTextView::_Loop(uint8_t fromStart, const std::function<bool()>& moreKeys) {
  // An empty view has nothing to show; leaving here also keeps the clamp below valid, as its upper
  // bound may not lie under its lower one.
  if (MaxPage < 0) return;
  InputHandler->Flush();
  if (fromStart) CurrentPage = 0;
  // A page left over from a longer file would draw nothing and never refresh, so no input
  // would ever arrive to end the loop.
  CurrentPage = std::clamp(CurrentPage, 0, MaxPage);
  for (;;) {
    DrawPage(CurrentPage);
    if (InputHandler->DoAbort(0)) break;
    _PageKeys();
    // moreKeys may replace Pages and CurrentPage; the next pass draws what it left, so it must
    // keep CurrentPage between 0 and MaxPage or return false.
    if (moreKeys && !moreKeys()) break;
  }
  Renderer->SetClsColor16(0);
  InputHandler->Flush();
}

void TTextView::ShowLoop(uint8_t fromStart) { _Loop(fromStart, nullptr); }

bool TAdvancedTextView::LoadFile(const TStreamSource& source, const std::string& name) {
  TextFileName = source.Stream ? std::string() : source.Path;
  // Cached pictures are dropped before the file is parsed, since parsing fetches them through
  // ResMan; afterwards it would be too late to pick up changed ones.
  if (ResMan) ResMan->UnloadAll();
  return TTextView::LoadFile(source, name);
}

void TAdvancedTextView::ShowLoop(uint8_t fromStart) {
  _Loop(fromStart, [this] {
    if (!KeyHit(KEY_F5)) return true;
    // A copy, because LoadFile assigns TextFileName while its name argument is still in use.
    const std::string file = TextFileName;
    // A file without pages loads successfully, so MaxPage is checked too; going on would make
    // CurrentPage -1, and DrawPage would not refresh.
    if (!LoadFile(file, file) || MaxPage < 0) return false;
    // A reload keeps the reader's place where it can: page index 7 becomes 4 when the new file has
    // five pages.
    CurrentPage = std::min(CurrentPage, MaxPage);
    return true;
  });
}

}  // namespace mx
